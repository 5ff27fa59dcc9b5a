#pragma once

#include <string_view>

namespace engine {

// The device's system language, as far as the game tells languages apart.
enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Other };

// From a locale or language tag: "zh_CN.UTF-8", "zh-TW", "zh", "en_US", "de"... An empty text and the
// C/POSIX locale are Unknown.
SystemLanguage systemLanguageFromTag(std::string_view tag);

// Any variant of Chinese.
constexpr bool isChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

}  // namespace engine
