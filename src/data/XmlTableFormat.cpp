/*
 * Turns XML resources into typed table rows and gives each load one outcome, success or a reported
 * failure. LoadXmlTable runs its work inside ReportTableLoad: it parses the document, picks the
 * root element and hands each child to the caller's callback as an XmlRow, whose readers convert
 * the cells. A bad document, row or cell throws TableLoadError with resource, row and attribute;
 * ReportTableLoad catches it, logs it and adds an entry to the shared DataLoadReport. Rows are
 * counted from 1, and row 0 stands for the document as a whole.
 */
#include "data/XmlTableFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The casts matter: isspace is undefined for negative char values, which bytes of UTF-8 text can
// be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Accepts text only when the whole of it, after trimming, is one number in range: " +12 " gives
// 12, while "+-5", "12a", an empty cell and a value too large for T give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // One optional sign: from_chars takes '-' itself, so a '-' after a '+' must be refused here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts inf and nan, which are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Describe(std::string_view resource, int row, std::string_view attribute,
                     std::string_view problem) {
    std::string text = std::string(resource);
    if (row > 0) text += ": row " + std::to_string(row);
    if (!attribute.empty()) text += ": attribute \"" + std::string(attribute) + "\"";
    return text + ": " + std::string(problem);
}

}  // namespace

// The base class is built first, so Describe sees the arguments before they are moved into the
// members.
TableLoadError::TableLoadError(std::string resource_, int row_, std::string attribute_,
                               const std::string& problem)
    : std::runtime_error(Describe(resource_, row_, attribute_, problem)),
      resource(std::move(resource_)),
      row(row_),
      attribute(std::move(attribute_)) {}

// Always throws, so the parse methods need no return after it. A null attribute becomes empty
// text, since a std::string cannot be built from null.
void XmlRow::Fail(const char* attribute, const std::string& problem) const {
    throw TableLoadError(std::string(resource_), row_, attribute ? attribute : "", problem);
}

int XmlRow::ParseInt(const char* attribute, std::string_view text) const {
    if (auto v = ParseNumber<int>(text)) return *v;
    Fail(attribute, "\"" + std::string(text) + "\" is not an integer");
}

int64_t XmlRow::ParseLong(const char* attribute, std::string_view text) const {
    if (auto v = ParseNumber<int64_t>(text)) return *v;
    Fail(attribute, "\"" + std::string(text) + "\" is not a 64-bit integer");
}

float XmlRow::ParseFloat(const char* attribute, std::string_view text) const {
    if (auto v = ParseNumber<float>(text)) return *v;
    Fail(attribute, "\"" + std::string(text) + "\" is not a decimal");
}

std::string XmlRow::PlainText(const char* attribute) const {
    return node_.attribute(attribute).value();
}

// A missing attribute reads as empty text, which no strict read accepts.
int XmlRow::StrictInt(const char* attribute) const {
    return ParseInt(attribute, PlainText(attribute));
}
int64_t XmlRow::StrictLong(const char* attribute) const {
    return ParseLong(attribute, PlainText(attribute));
}
float XmlRow::StrictFloat(const char* attribute) const {
    return ParseFloat(attribute, PlainText(attribute));
}

// Zero replaces only an attribute that has() turns down; one it accepts must hold a valid integer
// or the load fails.
int XmlRow::GetIntValue(const char* attribute) const {
    return has(attribute) ? StrictInt(attribute) : 0;
}
int64_t XmlRow::GetLongValue(const char* attribute) const {
    return has(attribute) ? StrictLong(attribute) : 0;
}
float XmlRow::GetFloatValue(const char* attribute) const {
    return has(attribute) ? StrictFloat(attribute) : 0;
}

// Passing ParseInt in makes a bad part fail with this row's number and attribute name.
IdWeightPairList XmlRow::PairList(const char* attribute) const {
    return ParseIdWeightPairList(PlainText(attribute),
                                 [&](std::string_view part) { return ParseInt(attribute, part); });
}

std::vector<int> XmlRow::IntList(const char* attribute) const {
    std::vector<int> values;
    const std::string text = PlainText(attribute);
    for (const auto part : SplitCell(text, '|')) values.push_back(ParseInt(attribute, part));
    return values;
}

// 5|9 gives {5, 9}; parts after the second are not looked at.
std::array<int, 2> XmlRow::RangePair(const char* attribute) const {
    const std::string text = PlainText(attribute);
    const auto parts = SplitCell(text, '|');
    if (parts.size() < 2) Fail(attribute, "\"" + text + "\" is not a min|max pair");
    return {ParseInt(attribute, parts[0]), ParseInt(attribute, parts[1])};
}

DataLoadReport& DataLoadReport::Get() {
    static DataLoadReport report;
    return report;
}

// Appends, so a resource loaded twice has two entries and an earlier failure still counts in
// AnyFailure.
void DataLoadReport::Record(std::string resource, int rows, std::optional<std::string> failure) {
    entries_.push_back({std::move(resource), rows, std::move(failure)});
}

bool DataLoadReport::AnyFailure() const {
    for (const auto& e : entries_)
        if (e.failure) return true;
    return false;
}

std::optional<int> ParseIntText(std::string_view text) {
    return ParseNumber<int>(text);
}

pugi::xml_document LoadXmlDocument(std::string_view resource) {
    const auto text = engine::Engine::current().resources().loadText(resource);
    if (!text) throw TableLoadError(std::string(resource), 0, "", "no such resource");
    // load_buffer copies the text, so the document stays usable after the loaded text is gone.
    pugi::xml_document document;
    // Comments are parsed so that a comment row fails the load as a non-element row.
    const auto result =
        document.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_comments);
    if (!result)
        throw TableLoadError(std::string(resource), 0, "",
                             std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                                 result.description());
    return document;
}

pugi::xml_node SelectDocumentElement(const pugi::xml_document& document, std::string_view resource,
                                     const char* rootName) {
    const auto root = document.child(rootName);
    if (!root)
        throw TableLoadError(std::string(resource), 0, "", std::string("no document element ") + rootName);
    return root;
}

// rows counts the finished rows and moves on only after readRow returns true. If the third row
// throws, the error names row 3 and rows stays 2; a row that ends the loop by returning false is
// not counted either.
void ReadRowsUntil(pugi::xml_node parent, std::string_view resource, int& rows,
                   const std::function<bool(const XmlRow&)>& readRow) {
    for (auto node = parent.first_child(); node; node = node.next_sibling()) {
        const int row = rows + 1;
        if (node.type() != pugi::node_element)
            throw TableLoadError(std::string(resource), row, "", "row is not an element");
        if (!readRow(XmlRow(node, resource, row))) return;
        rows = row;
    }
}

void ReadRows(pugi::xml_node parent, std::string_view resource, int& rows,
              const std::function<void(const XmlRow&)>& readRow) {
    ReadRowsUntil(parent, resource, rows, [&](const XmlRow& row) {
        readRow(row);
        return true;
    });
}

// Only TableLoadError is handled here; any other exception passes through and leaves no entry in
// the report. rows is declared outside the try so that a failure can still report how many rows
// were finished.
bool ReportTableLoad(std::string_view resource, const std::function<void(int& rows)>& load) {
    int rows = 0;
    try {
        load(rows);
    } catch (const TableLoadError& e) {
        engine::Log::error(e.what());
        DataLoadReport::Get().Record(std::string(resource), rows, e.what());
        return false;
    }
    DataLoadReport::Get().Record(std::string(resource), rows, std::nullopt);
    return true;
}

bool LoadXmlTable(std::string_view resource, const char* rootName,
                  const std::function<void(const XmlRow&)>& readRow) {
    return ReportTableLoad(resource, [&](int& rows) {
        // The nodes are only handles into document, which must therefore outlive ReadRows.
        const auto document = LoadXmlDocument(resource);
        ReadRows(SelectDocumentElement(document, resource, rootName), resource, rows, readRow);
    });
}
