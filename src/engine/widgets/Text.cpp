#include "engine/widgets/Text.h"

namespace engine {
namespace {

// The length of the markup tag starting at `at`, or 0 when there is none there.
size_t tagLength(std::string_view text, size_t at, bool richText) {
    if (!richText || text[at] != '<') return 0;
    const size_t close = text.find('>', at + 1);
    return close == std::string_view::npos ? 0 : close - at + 1;
}

// The byte length of the UTF-8 code point starting with `lead`.
size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Walks the text, calling onTag(tag) for each tag and onCharacter(bytes) for each visible character.
template <class OnTag, class OnCharacter>
void walk(std::string_view text, bool richText, OnTag onTag, OnCharacter onCharacter) {
    for (size_t at = 0; at < text.size();) {
        if (const size_t tag = tagLength(text, at, richText)) {
            onTag(text.substr(at, tag));
            at += tag;
            continue;
        }
        const size_t length = codePointLength(static_cast<unsigned char>(text[at]));
        onCharacter(text.substr(at, length));
        at += length;
    }
}

}  // namespace

size_t Text::visibleLength(std::string_view text, bool richText) {
    size_t count = 0;
    walk(
        text, richText, [](std::string_view) {}, [&](std::string_view) { ++count; });
    return count;
}

std::string Text::reveal(std::string_view text, size_t count, bool richText) {
    std::string shown;
    size_t characters = 0;
    walk(
        text, richText, [&](std::string_view tag) { shown += tag; },
        [&](std::string_view character) {
            if (characters++ < count) shown += character;
        });
    return shown;
}

}  // namespace engine
