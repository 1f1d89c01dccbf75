import os, re, subprocess, sys, json
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
bad = 0; n = 0
FORBID = ["<filter", "<mask", "<clipPath", "<pattern", "<text", "<style", "<use", "<symbol", "<image", "style=", "class=", "href", "<foreignObject"]
for root, _, files in os.walk(ART):
    for fn in sorted(files):
        p = os.path.join(root, fn)
        if fn.endswith(".json"):
            try:
                r = json.load(open(p))
                names = set()
                for part in r.get("parts", []) if isinstance(r, dict) else []:
                    if part["parent"] is not None and part["parent"] not in names:
                        print("PARENT ORDER", p, part["name"]); bad += 1
                    names.add(part["name"])
                    for s in [part["sprite"]] + part.get("swaps", []):
                        if s is not None and not os.path.exists(os.path.join(ART, s + ".svg")):
                            print("MISSING SPRITE", p, s); bad += 1
                if isinstance(r, dict) and "extras" in r:
                    for k, s in r["extras"].items():
                        if not os.path.exists(os.path.join(ART, s + ".svg")):
                            print("MISSING EXTRA", p, s); bad += 1
            except Exception as e:
                print("JSON", p, e); bad += 1
            continue
        if not fn.endswith(".svg"): print("OTHER FILE", p); continue
        n += 1
        t = open(p).read()
        if not re.fullmatch(r"[a-z0-9_]+\.svg", fn): print("NAME", p); bad += 1
        m = re.search(r"<svg([^>]*)>", t)
        a = m.group(1)
        w = re.search(r'\bwidth="([\d.]+)"', a); h = re.search(r'\bheight="([\d.]+)"', a); vb = re.search(r'viewBox="([^"]+)"', a)
        if not (w and h and vb) or vb.group(1).split() != ["0", "0", w.group(1), h.group(1)]:
            print("SIZE", p, a[:120]); bad += 1
        pv = re.search(r'data-pivot="([^"]+)"', a)
        if pv:
            xs = [float(v) for v in pv.group(1).split()]
            if len(xs) != 2 or not all(0 <= v <= 1 for v in xs): print("PIVOT", p, pv.group(1)); bad += 1
        for fb in FORBID:
            if fb in t: print("FORBIDDEN", fb, p); bad += 1
        ids = re.findall(r'\bid="([^"]+)"', t)
        for u in re.findall(r'url\(#([^)]+)\)', t):
            if u not in ids: print("BROKEN URL", p, u); bad += 1
        r = subprocess.run(["rsvg-convert", p], capture_output=True)
        if r.returncode != 0: print("RSVG", p, r.stderr[:200].decode(errors="replace")); bad += 1
# gradient ids unique across the folder
allids = {}
for root, _, files in os.walk(ART):
    for fn in files:
        if fn.endswith(".svg"):
            for i in re.findall(r'\bid="([^"]+)"', open(os.path.join(root, fn)).read()):
                allids.setdefault(i, []).append(fn)
for i, fs in allids.items():
    if len(fs) > 1: print("DUP ID", i, fs); bad += 1
print(n, "svg files,", bad, "problems")
