/*
 * Sorts a locale tag into a language by its first letters, after lowercasing it and turning
 * hyphens into underscores, so that "zh-TW" and "zh_TW.UTF-8" give the same result.
 */
#include "engine/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

SystemLanguage systemLanguageFromTag(std::string_view tag) {
    std::string lower(tag);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(lower.begin(), lower.end(), '-', '_');
    if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::Unknown;
    if (lower.rfind("zh", 0) == 0) {
        if (lower.find("_tw") != std::string::npos || lower.find("_hk") != std::string::npos ||
            lower.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (lower.find("_cn") != std::string::npos || lower.find("_sg") != std::string::npos ||
            lower.find("hans") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        // A bare "zh" names neither region nor script, so it stays general.
        return SystemLanguage::Chinese;
    }
    if (lower.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}

}  // namespace engine
