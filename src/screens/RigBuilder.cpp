// SPDX-License-Identifier: MIT
#include "screens/RigBuilder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard::screens {

namespace {

// One record of the rig's "parts" list, already checked. Its parent index is smaller than its own
// position in the list, because a part can only name an earlier one.
struct Part {
  std::string name;
  std::string sprite;
  int parent = -1;  // index of the parent part, -1 for the figure's root
  platform::Vec2 offset{};
  int order = 0;
  std::string layer;  // a sorting layer of its own; empty: the figure's
  bool visible = true;
};

// A figure as read from its file. The parts keep the file's order, which puts parents before their
// children; `build` depends on that. The transparent comparator lets `extras` be searched with a
// string_view without making a string.
struct Rig {
  std::vector<Part> parts;
  std::map<std::string, std::string, std::less<>> extras;
};

// Turns one rig file into a checked Rig, or logs the problem and returns nullopt. Every failed
// check leaves through the catch below, so a half-read rig is never returned, and the code after a
// `fail` call relies on that call not coming back.
std::optional<Rig> readRig(std::string_view figure) {
  const auto file = contentRoot() / "art" / figure / "rig.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}", error);
    return std::nullopt;
  }
  try {
    const content::Fields top(*json, file.string());
    // The fields that describe the figure as a whole are checked too: a broken one is a broken
    // file, even where the builder does not use it (art/README, content/ART.md).
    top.onlyKnown({"figure", "height", "hover", "facing", "note", "parts", "extras"});
    (void)top.text("figure", "");
    (void)top.number("height", 1.f, 0.f, 100.f);
    (void)top.number("hover", 0.f, 0.f, 100.f);
    (void)top.text("note", "");
    if (const std::string facing = top.text("facing", "none");
        facing != "left" && facing != "right" && facing != "none") {
      top.fail("facing", "must be \"left\", \"right\" or \"none\"");
    }
    Rig rig;
    std::vector<Part>& parts = rig.parts;
    // Maps a name to its position among the parts read so far. Since it holds only earlier parts,
    // a parent that comes later in the file fails the lookup, and the parent links cannot form a
    // loop. If a name occurs twice, later children attach to the latest part of that name.
    std::map<std::string, int, std::less<>> index;
    const nlohmann::json& list = top.array("parts");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const content::Fields f(list[i], fmt::format("{}: part {}", file.string(), i + 1));
      f.onlyKnown({"name", "sprite", "parent", "offset", "order", "layer", "visible", "swaps"});
      Part p;
      p.name = f.text("name");
      // A part without a picture ("sprite": null) is a joint that others hang from.
      if (!(f.has("sprite") && list[i]["sprite"].is_null())) p.sprite = f.text("sprite");
      // A missing parent and an explicit null mean the same: the index stays -1 and the part hangs
      // directly from the figure's root.
      if (f.has("parent") && !list[i]["parent"].is_null()) {
        const std::string parent = f.text("parent");
        const auto it = index.find(parent);
        if (it == index.end()) f.fail("parent", fmt::format("names no earlier part: \"{}\"", parent));
        p.parent = it->second;
      }
      const nlohmann::json& offset = f.array("offset");
      // The size is tested before indexing, so a list of the wrong length gives two empty values
      // and ends in the same message as an entry that is not a number.
      const auto x = offset.size() == 2 ? content::Fields::asFloat(offset[0]) : std::nullopt;
      const auto y = offset.size() == 2 ? content::Fields::asFloat(offset[1]) : std::nullopt;
      if (!x || !y) f.fail("offset", "must be [x, y]");
      p.offset = {*x, *y};
      p.order = f.integer("order", 0);
      p.layer = f.text("layer", "");
      if (!p.layer.empty()) {
        bool known = false;
        platform::sortingLayerIndex(p.layer, &known);
        if (!known) f.fail("layer", fmt::format("names no sorting layer: \"{}\"", p.layer));
      }
      p.visible = f.boolean("visible", true);
      // Swaps are checked but not stored: the builder shows only the rest sprite, yet a broken
      // entry still rejects the file.
      if (f.has("swaps")) {
        for (const nlohmann::json& swap : f.array("swaps")) {
          if (!swap.is_string()) f.fail("swaps", "must list sprite names");
        }
      }
      // Entered only after the parent lookup, so a part cannot name itself as parent. The size is
      // taken before the push and is therefore this part's own index.
      index[p.name] = static_cast<int>(parts.size());
      parts.push_back(std::move(p));
    }
    // The names under "extras" are free, so there is no list of known keys here, but each value is
    // read as a text.
    if (top.has("extras")) {
      const content::Fields extras(json->at("extras"), file.string() + ": extras");
      for (const auto& [name, value] : json->at("extras").items()) rig.extras[name] = extras.text(name);
    }
    return rig;
  } catch (const content::ContentError& e) {
    platform::Log::error("{}", e.message);
    return std::nullopt;
  }
}

// Every rig of content/art ("monsters/snail" for art/monsters/snail/rig.json), read once per
// process, the first time any rig is asked for; a broken one is reported then and left out.
const std::map<std::string, Rig, std::less<>>& allRigs() {
  // A function-local static is filled once, on the first call, and does not change afterwards.
  // Pointers to its rigs therefore stay valid while the program runs, and files edited later are
  // not picked up.
  static const std::map<std::string, Rig, std::less<>> rigs = [] {
    std::map<std::string, Rig, std::less<>> found;
    const std::filesystem::path art = contentRoot() / "art";
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing. The walk then
    // just ends, and the rigs found up to that point are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(art, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() != "rig.json") continue;
      // The key is the folder relative to the art folder, so art/monsters/snail/rig.json becomes
      // "monsters/snail". The generic form uses forward slashes on every platform, which keeps the
      // keys equal to the names callers pass.
      const std::string figure = it->path().parent_path().lexically_relative(art).generic_string();
      if (auto r = readRig(figure)) found.emplace(figure, std::move(*r));
    }
    return found;
  }();
  return rigs;
}

// Finds a figure in the shared map. The pointer refers into that map, so callers neither own nor
// free it.
const Rig* rig(std::string_view figure) {
  const auto& rigs = allRigs();
  const auto it = rigs.find(figure);
  if (it != rigs.end()) return &it->second;
  // Not a figure of the art (or a broken one): reading it again names the problem.
  (void)readRig(figure);
  return nullptr;
}

}  // namespace

// The file is looked for first so that asking about a figure without a rig stays quiet; going
// straight to `rig` would log an error for it.
bool RigBuilder::has(std::string_view figure) {
  const auto file = contentRoot() / "art" / figure / "rig.json";
  std::error_code ec;
  return std::filesystem::exists(file, ec) && rig(figure) != nullptr;
}

// An unknown figure and a name the rig does not list both give an empty string, so the caller
// cannot tell them apart by the result.
std::string RigBuilder::extra(std::string_view figure, std::string_view name) {
  const Rig* r = rig(figure);
  if (!r) return {};
  const auto it = r->extras.find(name);
  return it == r->extras.end() ? std::string{} : it->second;
}

std::vector<RigBuilder::RestPart> RigBuilder::restPose(std::string_view figure) {
  std::vector<RestPart> pose;
  const Rig* r = rig(figure);
  if (!r) return pose;
  for (const Part& p : r->parts) {
    // Skipping a joint or a hidden part does not skip its children: each child is judged by its
    // own sprite and flag, and still counts this part's offset.
    if (p.sprite.empty() || !p.visible) continue;
    platform::Vec2 at = p.offset;
    // Adds the offsets up the chain until the index is -1. A part at (1, 0) under a joint at (0,
    // 2) under a root part at (3, 0) ends at (4, 2). Scale and rotation play no role in a rig.
    for (int up = p.parent; up >= 0; up = r->parts[static_cast<std::size_t>(up)].parent) {
      at += r->parts[static_cast<std::size_t>(up)].offset;
    }
    pose.push_back({p.name, p.sprite, at, p.order});
  }
  // The stable sort keeps the file's order for parts with equal order values, so the result is the
  // same on each call.
  std::stable_sort(pose.begin(), pose.end(), [](const RestPart& a, const RestPart& b) { return a.order < b.order; });
  return pose;
}

platform::GameObject* RigBuilder::build(platform::Scene& scene, platform::GameObject& parent, std::string_view figure,
                                        std::string_view sortingLayer) {
  const Rig* r = rig(figure);
  if (!r || r->parts.empty()) return nullptr;
  // Runs parallel to the rig's parts: made[i] is the object of parts[i]. Parents come first in the
  // list, so made[p.parent] is filled before a child asks for it.
  std::vector<platform::GameObject*> made;
  made.reserve(r->parts.size());
  for (const Part& p : r->parts) {
    platform::GameObject* holder = p.parent >= 0 ? made[static_cast<std::size_t>(p.parent)] : &parent;
    platform::GameObject& o = scene.createObject(p.name, holder);
    o.transform().setLocalPosition({p.offset.x, p.offset.y, 0.f});
    made.push_back(&o);
    // A joint gets an object, so that children can hang from it, but no renderer.
    if (p.sprite.empty()) continue;
    auto& r = o.AddComponent<platform::SpriteRenderer>();
    r.setSprite(p.sprite);
    r.setSortingLayer(p.layer.empty() ? sortingLayer : std::string_view{p.layer});
    r.setSortingOrder(p.order);
    // Only the renderer is switched off for a hidden part. The object stays, so its children keep
    // their place and code can find the part and show it later.
    r.setEnabled(p.visible);
  }
  // The first part is not necessarily the ancestor of all the others: further parts without a
  // parent hang beside it under `parent`. To move the whole figure, move `parent`.
  return made.front();
}

}  // namespace deckguard::screens
