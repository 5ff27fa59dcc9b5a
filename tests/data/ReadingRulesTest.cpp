/*
 * Feeds one-attribute rows through LoadXmlTable to pin down how each XmlRow read treats missing,
 * empty, malformed and valid text, then checks the load as a whole. A read that fails makes the
 * load return false, with the rows before it kept and the resource, row and attribute named in
 * both the report and the log. The remaining tests cover nodes that are not elements, documents
 * that cannot be read at all, and the row count of a good load. The report is shared, so tests
 * that inspect it clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

// What one read gives, printed, or "FAIL" when it fails the load.
using Read = std::function<std::string(const XmlRow&)>;

template <class T>
std::string Print(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string PrintList(const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// Writes each pair as id:weight, joined by commas, so that {7, 10} and {9, 5} print as "7:10,9:5".
std::string PrintPairs(const IdWeightPairList& pairs) {
    std::string text;
    for (const auto& [id, weight] : pairs)
        text += (text.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(weight);
    return text;
}

// All of these read the same attribute "v", so one row layout serves every case. They are named
// objects because Case stores a pointer to one.
const Read kStrictInt = [](const XmlRow& r) { return Print(r.StrictInt("v")); };
const Read kStrictLong = [](const XmlRow& r) { return Print(r.StrictLong("v")); };
const Read kStrictFloat = [](const XmlRow& r) { return Print(r.StrictFloat("v")); };
const Read kDefaultInt = [](const XmlRow& r) { return Print(r.GetIntValue("v")); };
const Read kDefaultLong = [](const XmlRow& r) { return Print(r.GetLongValue("v")); };
const Read kDefaultFloat = [](const XmlRow& r) { return Print(r.GetFloatValue("v")); };
const Read kDefaultText = [](const XmlRow& r) { return r.GetStringValue("v"); };
const Read kPlainText = [](const XmlRow& r) { return r.PlainText("v"); };
const Read kPairList = [](const XmlRow& r) { return PrintPairs(r.PairList("v")); };
const Read kIntList = [](const XmlRow& r) { return PrintList(r.IntList("v")); };

struct Case {
    const char* name;
    const Read* read;
    const char* attribute;  // the row's attribute text, or nullptr for no attribute
    const char* expected;   // the printed value, or "FAIL"
};

// Strict and default number reads part ways only on a missing attribute: strict fails, default
// gives 0, and empty or malformed text fails in both. In "7|10;8;9|5|x" the item 8 has no weight
// and is skipped, while the x after 9|5 is ignored. 3000000000 is above 2,147,483,647, so it fails
// as an int but is valid as a long. Empty text is an empty pair list, but a failure for an int
// list.
const Case kCases[] = {
    {"strict int missing", &kStrictInt, nullptr, "FAIL"},
    {"strict int empty", &kStrictInt, "", "FAIL"},
    {"strict int malformed", &kStrictInt, "12x", "FAIL"},
    {"strict int two signs", &kStrictInt, "+-5", "FAIL"},
    {"strict int above 32 bits", &kStrictInt, "3000000000", "FAIL"},
    {"strict int valid", &kStrictInt, "-42", "-42"},
    {"strict int with plus sign", &kStrictInt, "+7", "7"},
    {"strict long missing", &kStrictLong, nullptr, "FAIL"},
    {"strict long empty", &kStrictLong, "", "FAIL"},
    {"strict long malformed", &kStrictLong, "1.5", "FAIL"},
    {"strict long valid", &kStrictLong, "3000000000", "3000000000"},
    {"strict decimal missing", &kStrictFloat, nullptr, "FAIL"},
    {"strict decimal empty", &kStrictFloat, "", "FAIL"},
    {"strict decimal malformed", &kStrictFloat, "1.5.2", "FAIL"},
    {"strict decimal not finite", &kStrictFloat, "inf", "FAIL"},
    {"strict decimal valid", &kStrictFloat, "2.5", "2.5"},
    {"default int missing", &kDefaultInt, nullptr, "0"},
    {"default int empty", &kDefaultInt, "", "FAIL"},
    {"default int malformed", &kDefaultInt, "x", "FAIL"},
    {"default int valid", &kDefaultInt, "-3", "-3"},
    {"default long missing", &kDefaultLong, nullptr, "0"},
    {"default long empty", &kDefaultLong, "", "FAIL"},
    {"default long malformed", &kDefaultLong, "9x", "FAIL"},
    {"default long valid", &kDefaultLong, "5000000000", "5000000000"},
    {"default decimal missing", &kDefaultFloat, nullptr, "0"},
    {"default decimal empty", &kDefaultFloat, "", "FAIL"},
    {"default decimal malformed", &kDefaultFloat, "a1", "FAIL"},
    {"default decimal valid", &kDefaultFloat, "0.25", "0.25"},
    {"default text missing", &kDefaultText, nullptr, ""},
    {"default text empty", &kDefaultText, "", ""},
    {"default text valid", &kDefaultText, "abc", "abc"},
    {"plain text missing", &kPlainText, nullptr, ""},
    {"plain text valid", &kPlainText, "a b", "a b"},
    {"pair list skips short items, ignores extra parts", &kPairList, "7|10;8;9|5|x", "7:10,9:5"},
    {"pair list empty", &kPairList, "", ""},
    {"pair list missing", &kPairList, nullptr, ""},
    {"pair list malformed weight", &kPairList, "7|a", "FAIL"},
    {"int list valid", &kIntList, "1|0|3", "1,0,3"},
    {"int list empty", &kIntList, "", "FAIL"},
    {"int list empty part", &kIntList, "1||3", "FAIL"},
};

TEST(ReadingRules, EachReadOnMissingEmptyMalformedAndValidAttributes) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        // A null attribute leaves v out of the row, while "" writes v="". The two must stay
        // distinct, since the default reads treat them differently.
        const std::string row = c.attribute ? std::string("<row v=\"") + c.attribute + "\"/>" : "<row/>";
        t.writeAsset("Xml/T.xml", "<root>" + row + "</root>");
        std::string got;
        // A failed read shows up as a false return, so failures can be compared as "FAIL" in the
        // same way as values.
        const bool loaded = LoadXmlTable("Xml/T", "root", [&](const XmlRow& r) { got = (*c.read)(r); });
        EXPECT_EQ(loaded ? got : "FAIL", c.expected);
    }
}

TEST(ReadingRules, AFailureStopsAtItsRowKeepsTheRowsBeforeAndNamesResourceRowAndAttribute) {
    testing_support::TestEngine t;
    DataLoadReport::Get().Clear();
    // The fault is in the third row, so 1 and 2 have already been handed over and 4 must not be.
    t.writeAsset("Xml/T.xml", R"(<root><row v="1"/><row v="2"/><row v=""/><row v="4"/></root>)");
    engine::LogCapture log;
    std::vector<int> read;
    EXPECT_FALSE(LoadXmlTable("Xml/T", "root", [&](const XmlRow& r) { read.push_back(r.StrictInt("v")); }));
    EXPECT_EQ(read, (std::vector<int>{1, 2}));
    ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
    const auto& entry = DataLoadReport::Get().Entries()[0];
    EXPECT_EQ(entry.resource, "Xml/T");
    // Counts the rows that were read, while the message names the failing one counted from 1: two
    // rows read, failure at row 3.
    EXPECT_EQ(entry.rows, 2);
    ASSERT_TRUE(entry.failure);
    for (const char* part : {"Xml/T", "row 3", "attribute \"v\""}) {
        EXPECT_NE(entry.failure->find(part), std::string::npos) << part;
        EXPECT_TRUE(log.contains(part)) << part;
    }
}

TEST(ReadingRules, EveryRowMustBeAnElement) {
    for (const char* odd : {"<!-- a comment -->", "some text"}) {
        SCOPED_TRACE(odd);
        testing_support::TestEngine t;
        DataLoadReport::Get().Clear();
        // The odd node takes the second place among the rows, so the failure names row 2 and the
        // good row behind it is not reached.
        t.writeAsset("Xml/T.xml", std::string("<root><row/>") + odd + "<row/></root>");
        int rows = 0;
        EXPECT_FALSE(LoadXmlTable("Xml/T", "root", [&](const XmlRow&) { ++rows; }));
        EXPECT_EQ(rows, 1);
        ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
        EXPECT_NE(DataLoadReport::Get().Entries()[0].failure->find("row 2"), std::string::npos);
    }
}

TEST(ReadingRules, ADocumentThatCannotBeReadFailsBeforeAnyRow) {
    struct DocumentCase {
        const char* name;
        const char* text;  // nullptr: no resource
    };
    // The malformed text opens a row, yet none may be handed out: the whole document has to parse
    // first. "Root" against "root" shows that the element name is matched by case.
    for (const auto& c :
         {DocumentCase{"missing resource", nullptr}, DocumentCase{"malformed XML", "<root><row>"},
          DocumentCase{"other document element", "<Root><row/></Root>"}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        DataLoadReport::Get().Clear();
        if (c.text) t.writeAsset("Xml/T.xml", c.text);
        int rows = 0;
        EXPECT_FALSE(LoadXmlTable("Xml/T", "root", [&](const XmlRow&) { ++rows; }));
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(DataLoadReport::Get().AnyFailure());
    }
}

TEST(ReadingRules, ASuccessfulLoadRecordsItsRowCount) {
    testing_support::TestEngine t;
    DataLoadReport::Get().Clear();
    // Line breaks and spaces between rows are not rows themselves, and text or child elements
    // inside a row do not fail it or add to the count, which gives 2.
    t.writeAsset("Xml/T.xml", "<root>\n  <row/>\n  <row>ignored content<child/></row>\n</root>");
    EXPECT_TRUE(LoadXmlTable("Xml/T", "root", [](const XmlRow&) {}));
    ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
    EXPECT_EQ(DataLoadReport::Get().Entries()[0].rows, 2);
    EXPECT_FALSE(DataLoadReport::Get().AnyFailure());
}

}  // namespace
