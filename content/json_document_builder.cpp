/*
 * Assembles a json document from the parser's callbacks while checking nesting depth, repeated
 * keys and oversized numbers. A stack of open containers shows where the next value belongs, and
 * the same stack yields the field path for an error. A callback that returns false stops the
 * parse, with the field and reason kept for the caller.
 */
#include "content/json_document_builder.h"

#include <fmt/format.h>

#include <algorithm>

namespace content {

// Inside an object the value goes under the key that key() stored just before; with nothing open
// it becomes the whole document.
bool JsonDocumentBuilder::Add(json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return true;
    }
    OpenContainer& top = open_.back();
    if (top.value->is_array())
        top.value->push_back(std::move(value));
    else
        (*top.value)[top.key] = std::move(value);
    return true;
}

bool JsonDocumentBuilder::Open(json container) {
    // Checked before the container is placed, so the path in the error names the spot it would
    // have taken.
    if (open_.size() >= kMaxDepth) return Refuse(fmt::format("nests deeper than {} levels", kMaxDepth));
    json* placed = nullptr;
    if (open_.empty()) {
        root_ = std::move(container);
        placed = &root_;
    } else if (OpenContainer& top = open_.back(); top.value->is_array()) {
        top.value->push_back(std::move(container));
        placed = &top.value->back();
    } else {
        placed = &((*top.value)[top.key] = std::move(container));
    }
    // Only the innermost container grows, so the pointers to the ones around it stay valid.
    open_.push_back(OpenContainer{placed, {}, {}});
    return true;
}

bool JsonDocumentBuilder::Close() {
    if (!open_.empty()) open_.pop_back();
    return true;
}

bool JsonDocumentBuilder::key(json::string_t& key) {
    OpenContainer& top = open_.back();
    // Stored before the duplicate check so that the error path ends in the repeated key.
    top.key = key;
    if (!top.keys.insert(key).second) return Refuse("is given twice in one object");
    return true;
}

bool JsonDocumentBuilder::parse_error(size_t position, const std::string& token,
                                      const nlohmann::detail::exception& error) {
    // 406: a number that overflows a double ("1e400"); the parser stopped at that value.
    if (error.id == 406) {
        constexpr size_t kShown = 40;
        const std::string shown = token.size() <= kShown ? token : token.substr(0, kShown) + "...";
        return Refuse(fmt::format("the number {} is too large", shown));
    }
    // Broken syntax is reported by line and column, so no field is named.
    field_.clear();
    reason_ = "is not valid json (" + Position(position) + ")";
    return false;
}

bool JsonDocumentBuilder::Refuse(std::string reason) {
    field_ = CurrentField();
    reason_ = std::move(reason);
    return false;
}

std::string JsonDocumentBuilder::CurrentField() const {
    std::string path;
    for (size_t i = 0; i < open_.size(); ++i) {
        const OpenContainer& level = open_[i];
        if (level.value->is_array()) {
            // An outer list already holds the open element; the innermost one is about to take it.
            const size_t size = level.value->size();
            // With two elements in a list, an error inside the second, still open, gives [1],
            // while a value refused directly in that list gives [2].
            path += fmt::format("[{}]", i + 1 < open_.size() && size > 0 ? size - 1 : size);
        } else if (!level.keys.empty()) {
            path += (path.empty() ? "" : ".") + level.key;
        }
    }
    return path;
}

std::string JsonDocumentBuilder::Position(size_t byte) const {
    // `byte` counts the characters read, the offending one included.
    const size_t at = std::min(byte == 0 ? 0 : byte - 1, text_.size());
    const auto before = text_.begin() + static_cast<std::ptrdiff_t>(at);
    const size_t line = 1 + static_cast<size_t>(std::count(text_.begin(), before, '\n'));
    const size_t lineStart = at == 0 ? 0 : text_.rfind('\n', at - 1);
    const size_t column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace content
