// The device language from a locale or language tag.
#include <gtest/gtest.h>

#include "engine/core/SystemLanguage.h"

namespace {

using engine::SystemLanguage;

// Case does not matter, "_" and "-" both separate, and what follows "." or "@" is ignored. For
// Chinese a script outranks the region, so zh-Hans-HK is simplified though zh-HK is traditional;
// with neither it is plain Chinese. A language without a value of its own gives Other, while an
// empty tag, C and POSIX name no language and give Unknown.
TEST(SystemLanguage, FromTag) {
    struct Case {
        const char* tag;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-cn", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_IE@euro", SystemLanguage::English},
        {"EN", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::Other},
        {"ja", SystemLanguage::Other},
        {"", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
    };
    // The quotes keep the empty tag visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(engine::systemLanguageFromTag(c.tag), c.language) << '"' << c.tag << '"';
}

}  // namespace
