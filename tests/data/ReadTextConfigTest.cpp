/*
 * Starts a text table component in a test engine and checks which language column it takes, how
 * the stored text is converted, and what empty, unknown and repeated entries lead to. Loading
 * happens on the first tick, not on creation, so the table must be written before that tick. Texts
 * are found by section and then by ID, which is why one ID may stand in two sections.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/ReadTextConfig.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using engine::SystemLanguage;
using testing_support::TestEngine;

// In this raw string \n is a backslash followed by the letter n, not a line break; turning it into
// one is the loader's work.
constexpr const char* kTexts = R"(<Root>
  <UI>
    <Text ID="ok" Chinese="" English=""/>
    <Text ID="hello" Chinese="你好" English="Hello"/>
    <Text ID="marked" Chinese="[b]粗[/b]\n" English="a [b]word[/b]\n"/>
  </UI>
  <Buff>
    <Text ID="hello" Chinese="增益" English="Buff"/>
  </Buff>
</Root>)";

// A text table loaded as the start-up object would: created, then started on the first frame.
ReadTextConfig& LoadTexts(TestEngine& t, std::string_view table) {
    t.writeAsset("Xml/文本表.xml", table);
    auto& texts = t.engine().createObject("Start").addComponent<ReadTextConfig>();
    // The component starts, and so reads the table, during this tick. The returned reference
    // belongs to an object inside t and must not be used after t is gone.
    t.engine().tick(engine::Engine::kHeadlessStep);
    return texts;
}

TEST(ReadTextConfig, TheColumnFollowsTheDeviceLanguage) {
    struct Case {
        SystemLanguage language;
        const char* expected;
    };
    for (const auto& c :
         {Case{SystemLanguage::Chinese, "你好"}, Case{SystemLanguage::ChineseSimplified, "你好"},
          Case{SystemLanguage::ChineseTraditional, "你好"}, Case{SystemLanguage::English, "Hello"},
          Case{SystemLanguage::Other, "Hello"}, Case{SystemLanguage::Unknown, "Hello"}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TestEngine::Options options;
        options.language = c.language;
        // The language is handed over when the engine is built, so each case needs an engine of
        // its own.
        TestEngine t(options);
        const auto& texts = LoadTexts(t, kTexts);
        EXPECT_EQ(texts.GetText("UI", "hello"), c.expected);
        EXPECT_EQ(ReadTextConfig::_instance, &texts);
        EXPECT_EQ(texts.path, "Xml/文本表");
    }
}

TEST(ReadTextConfig, ItLoadsOnlyWhenItFirstStarts) {
    TestEngine t;
    t.writeAsset("Xml/文本表.xml", kTexts);
    auto& texts = t.engine().createObject("Start").addComponent<ReadTextConfig>();
    EXPECT_TRUE(texts.TextTableDic.empty());
    t.engine().tick(engine::Engine::kHeadlessStep);
    // Counts sections, UI and Buff, not the four texts inside them.
    EXPECT_EQ(texts.TextTableDic.size(), 2u);
}

TEST(ReadTextConfig, BracketsBecomeAngleBracketsAndBackslashNALineBreak) {
    TestEngine t;
    EXPECT_EQ(LoadTexts(t, kTexts).GetText("UI", "marked"), "a <b>word</b>\n");
}

TEST(ReadTextConfig, AnEmptyTextGivesSectionAndKeyAndLogsIt) {
    TestEngine t;
    const auto& texts = LoadTexts(t, kTexts);
    // Created after the load, so what it holds comes from the GetText call below.
    engine::LogCapture log;
    EXPECT_EQ(texts.GetText("UI", "ok"), "UIok");
    EXPECT_TRUE(log.contains("TableName：UI---ID：ok文本数据为空"));
}

TEST(ReadTextConfig, AnUnknownSectionOrKeyIsReportedToTheCaller) {
    TestEngine t;
    const auto& texts = LoadTexts(t, kTexts);
    // An unknown name throws, unlike an entry that exists but is empty, which gives replacement
    // text.
    EXPECT_THROW(texts.GetText("Planent", "hello"), std::out_of_range);
    EXPECT_THROW(texts.GetText("UI", "missing"), std::out_of_range);
    EXPECT_EQ(texts.GetText("Buff", "hello"), "Buff");
}

TEST(ReadTextConfig, ADuplicateOrABadNodeFailsTheLoadAndKeepsWhatCameBefore) {
    struct Case {
        const char* name;
        const char* table;
        const char* problem;
    };
    const Case cases[] = {
        {"duplicate key", R"(<Root><UI><T ID="hello" English="a"/><T ID="hello" English="b"/></UI></Root>)",
         "row 2: attribute \"ID\""},
        {"duplicate section",
         R"(<Root><UI><T ID="hello" English="a"/></UI><UI><T ID="other" English="b"/></UI></Root>)",
         "duplicate section"},
        {"comment entry", R"(<Root><UI><T ID="hello" English="a"/><!-- x --></UI></Root>)", "row 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        DataLoadReport::Get().Clear();
        engine::LogCapture log;
        const auto& texts = LoadTexts(t, c.table);
        // The repeated key does not overwrite: the first text "a" stays and "b" is dropped.
        EXPECT_EQ(texts.GetText("UI", "hello"), "a");
        ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
        const auto& entry = DataLoadReport::Get().Entries()[0];
        EXPECT_EQ(entry.resource, "Xml/文本表");
        // Each table has one good entry ahead of its fault, and the count covers just that one.
        EXPECT_EQ(entry.rows, 1);
        ASSERT_TRUE(entry.failure);
        EXPECT_NE(entry.failure->find(c.problem), std::string::npos) << *entry.failure;
        EXPECT_TRUE(log.contains(c.problem));
    }
}

TEST(ReadTextConfig, TheLoadReportCountsEntries) {
    TestEngine t;
    DataLoadReport::Get().Clear();
    LoadTexts(t, kTexts);
    ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
    // Three texts in UI and one in Buff; the empty "ok" counts too.
    EXPECT_EQ(DataLoadReport::Get().Entries()[0].rows, 4);
    EXPECT_FALSE(DataLoadReport::Get().AnyFailure());
}

}  // namespace
