// SPDX-License-Identifier: MIT
#include "platform/content/ContentFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

namespace platform::content {

namespace {

using json = nlohmann::json;

// Builds the tree as the parser reads, and knows at every moment which field it is in, so a
// parse error can name the field ("levelWave[1].monsterRate") as well as the place.
class TreeBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit TreeBuilder(json& root) : root_(root) {}

  bool null() override { return add(json(nullptr)); }
  bool boolean(bool v) override { return add(json(v)); }
  bool number_integer(number_integer_t v) override { return add(json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return add(json(v)); }
  bool string(string_t& v) override { return add(json(std::move(v))); }
  bool binary(binary_t& v) override { return add(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    error_ = e.what();
    position_ = position;
    token_ = token;
    return false;
  }

  const std::string& error() const { return error_; }
  std::size_t position() const { return position_; }
  // The field being read when the parser stopped: "waves[2].monsterRate", or "" at the top.
  std::string path() const {
    std::string out;
    const auto append = [&out](const std::string& label) {
      if (label.empty()) return;
      if (label.front() != '[' && !out.empty()) out += '.';
      out += label;
    };
    for (const Frame& f : stack_) append(f.label);
    if (!stack_.empty()) {
      const json& top = *stack_.back().container;
      if (top.is_object()) append(key_);
      if (top.is_array()) append(fmt::format("[{}]", top.size()));
    }
    return out;
  }

 private:
  struct Frame {
    json* container;
    std::string label;  // how it is reached from its parent: a key or "[index]"; "" for the root
  };

  json* place(json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back().container;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }
  bool add(json value) {
    place(std::move(value));
    return true;
  }
  bool open(json container) {
    std::string label;
    if (!stack_.empty()) {
      const json& parent = *stack_.back().container;
      label = parent.is_array() ? fmt::format("[{}]", parent.size()) : key_;
    }
    json* made = place(std::move(container));
    stack_.push_back({made, std::move(label)});
    key_.clear();
    return true;
  }
  bool close() {
    if (!stack_.empty()) stack_.pop_back();
    key_.clear();
    return true;
  }

  json& root_;
  std::vector<Frame> stack_;  // the open containers, the root first
  std::string key_;           // the key of the value that comes next in an object
  std::string error_;
  std::size_t position_ = 0;
  std::string token_;
};

// "line 3, column 14" of a byte offset of `text`.
std::string lineAndColumn(std::string_view text, std::size_t position) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source, std::string& error) {
  const std::string prefix = source.empty() ? std::string{} : fmt::format("{}: ", source);
  json root;
  TreeBuilder builder(root);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, true);
  } catch (const std::exception& e) {
    // The parser reports through the builder; anything else it throws is still a bad file.
    error = fmt::format("{}not valid JSON: {}", prefix, e.what());
    return std::nullopt;
  }
  if (ok) return root;
  const std::string field = builder.path();
  const std::string at = lineAndColumn(text, builder.position());
  error = field.empty() ? fmt::format("{}not valid JSON at {}: {}", prefix, at, builder.error())
                        : fmt::format("{}not valid JSON: \"{}\" at {}: {}", prefix, field, at, builder.error());
  return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  return parseJson(text.str(), file.string(), error);
}

}  // namespace platform::content
