// SPDX-License-Identifier: MIT
#include "platform/render/SvgHeader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kSpace = " \t\r\n";

// Art pixels per unit, at the 96 pixels per inch that SVG (and its rasteriser) use.
constexpr std::array<std::pair<std::string_view, float>, 7> kUnits = {{
    {"", 1.f},
    {"px", 1.f},
    {"pt", 96.f / 72.f},
    {"pc", 16.f},
    {"mm", 96.f / 25.4f},
    {"cm", 96.f / 2.54f},
    {"in", 96.f},
}};

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(kSpace);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

// Skips everything before the root element: a byte-order mark, the XML declaration,
// processing instructions, comments and a doctype. Returns the text from the root's '<'.
std::optional<std::string_view> skipProlog(std::string_view s) {
  if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
  while (true) {
    const auto lt = s.find('<');
    if (lt == std::string_view::npos) return std::nullopt;
    s.remove_prefix(lt);
    std::string_view end;
    if (s.starts_with("<?")) {
      end = "?>";
    } else if (s.starts_with("<!--")) {
      end = "-->";
    } else if (s.starts_with("<!")) {
      // A doctype may carry an internal subset in brackets.
      const auto bracket = s.find('[');
      const auto close = s.find('>');
      if (bracket != std::string_view::npos && bracket < close) {
        const auto subsetEnd = s.find(']', bracket);
        if (subsetEnd == std::string_view::npos) return std::nullopt;
        s.remove_prefix(subsetEnd);
      }
      end = ">";
    } else {
      return s;
    }
    const auto e = s.find(end);
    if (e == std::string_view::npos) return std::nullopt;
    s.remove_prefix(e + end.size());
  }
}

struct Attribute {
  std::string_view name;
  std::string_view value;
};

// Calls `visit` for each attribute in `attrs` (the text after the element's name) up to the
// end of the tag. Returns false when the tag is malformed or not closed.
template <class Visit>
bool forEachAttribute(std::string_view attrs, Visit&& visit) {
  std::size_t i = 0;
  while (true) {
    i = attrs.find_first_not_of(kSpace, i);
    if (i == std::string_view::npos) return false;
    if (attrs[i] == '>' || attrs.substr(i).starts_with("/>")) return true;
    const auto nameEnd = attrs.find_first_of(" \t\r\n=>", i);
    if (nameEnd == std::string_view::npos || nameEnd == i) return false;
    const std::string_view name = attrs.substr(i, nameEnd - i);
    const auto eq = attrs.find_first_not_of(kSpace, nameEnd);
    if (eq == std::string_view::npos || attrs[eq] != '=') return false;
    const auto quote = attrs.find_first_not_of(kSpace, eq + 1);
    if (quote == std::string_view::npos || (attrs[quote] != '"' && attrs[quote] != '\'')) return false;
    const auto close = attrs.find(attrs[quote], quote + 1);
    if (close == std::string_view::npos) return false;
    visit(Attribute{name, attrs.substr(quote + 1, close - quote - 1)});
    i = close + 1;
  }
}

// Reads one number from the front of `s`, leaving the rest in `s`.
std::optional<float> takeNumber(std::string_view& s) {
  s = trim(s);
  if (s.starts_with('+')) s.remove_prefix(1);
  float v = 0.f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || !std::isfinite(v)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return v;
}

// Reads `count` numbers separated by spaces and/or commas.
template <std::size_t N>
std::optional<std::array<float, N>> parseNumbers(std::string_view s) {
  std::array<float, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    s = trim(s);
    if (k > 0 && s.starts_with(',')) s.remove_prefix(1);
    const auto v = takeNumber(s);
    if (!v) return std::nullopt;
    out[k] = *v;
  }
  if (!trim(s).empty()) return std::nullopt;
  return out;
}

// A length attribute in art pixels; nothing for a percentage or anything unreadable.
std::optional<float> parseLength(std::string_view s) {
  const auto v = takeNumber(s);
  if (!v) return std::nullopt;
  const std::string_view unit = trim(s);
  for (const auto& [name, factor] : kUnits) {
    if (unit == name) return *v * factor;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SvgHeader> SvgHeader::parse(std::string_view text, std::string& error) {
  const auto root = skipProlog(text);
  if (!root) {
    error = "no root element";
    return std::nullopt;
  }
  // The root may carry a namespace prefix ("<svg:svg").
  const auto nameEnd = root->find_first_of(" \t\r\n/>");
  if (nameEnd == std::string_view::npos) {
    error = "the <svg> tag is malformed or not closed";
    return std::nullopt;
  }
  std::string_view rootName = root->substr(1, nameEnd - 1);
  if (const auto colon = rootName.find(':'); colon != std::string_view::npos) rootName.remove_prefix(colon + 1);
  if (rootName != "svg") {
    error = "the root element is not <svg>";
    return std::nullopt;
  }

  std::optional<float> width, height;
  std::optional<std::array<float, 4>> viewBox;
  std::optional<std::string_view> pivotText;
  std::optional<std::string_view> texelScaleText;
  const bool closed = forEachAttribute(root->substr(nameEnd), [&](const Attribute& a) {
    if (a.name == "width") width = parseLength(a.value);
    if (a.name == "height") height = parseLength(a.value);
    if (a.name == "viewBox") viewBox = parseNumbers<4>(a.value);
    if (a.name == "data-pivot") pivotText = a.value;
    if (a.name == "data-texel-scale") texelScaleText = a.value;
  });
  if (!closed) {
    error = "the <svg> tag is malformed or not closed";
    return std::nullopt;
  }

  SvgHeader h;
  const bool boxUsable = viewBox && (*viewBox)[2] > 0.f && (*viewBox)[3] > 0.f;
  if (width && height) {
    h.size = {*width, *height};
  } else if (boxUsable) {
    const float vbW = (*viewBox)[2];
    const float vbH = (*viewBox)[3];
    if (width) {
      h.size = {*width, *width * vbH / vbW};
    } else if (height) {
      h.size = {*height * vbW / vbH, *height};
    } else {
      h.size = {vbW, vbH};
    }
  } else {
    error = "no size: give width and height, or a viewBox";
    return std::nullopt;
  }
  if (!(h.size.x > 0.f) || !(h.size.y > 0.f)) {
    error = "the size must be positive";
    return std::nullopt;
  }

  if (pivotText) {
    const auto p = parseNumbers<2>(*pivotText);
    if (!p) {
      error = "data-pivot=\"" + std::string(*pivotText) + "\" is not two numbers";
      return std::nullopt;
    }
    h.pivot = Vec2{(*p)[0], (*p)[1]};
  }
  if (texelScaleText) {
    const auto t = parseNumbers<1>(*texelScaleText);
    if (!t || !((*t)[0] > 0.f) || (*t)[0] > 1.f) {
      error = "data-texel-scale=\"" + std::string(*texelScaleText) + "\" is not a number over 0 and at most 1";
      return std::nullopt;
    }
    h.texelScale = (*t)[0];
  }
  return h;
}

}  // namespace platform
