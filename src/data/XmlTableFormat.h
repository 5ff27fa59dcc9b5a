#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/IdWeightPairList.h"

// A design table that failed to load: the resource, the 1-based row (0 = the document itself) and the
// attribute that broke it.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(std::string resource, int row, std::string attribute, const std::string& problem);
    const std::string resource;
    const int row;
    const std::string attribute;
};

// One row element of a table, with the reading rules every reader shares:
//  strict reads    a missing or empty attribute, or text that is not a number, fails the load
//  default reads   a missing attribute gives 0 (or ""); a present one is read as strictly
//  plain text      the attribute text, "" when missing
class XmlRow {
public:
    XmlRow(pugi::xml_node node, std::string_view resource, int row)
        : node_(node), resource_(resource), row_(row) {}

    pugi::xml_node node() const { return node_; }
    int row() const { return row_; }
    bool has(const char* attribute) const { return static_cast<bool>(node_.attribute(attribute)); }

    int StrictInt(const char* attribute) const;
    int64_t StrictLong(const char* attribute) const;
    float StrictFloat(const char* attribute) const;

    int GetIntValue(const char* attribute) const;
    int64_t GetLongValue(const char* attribute) const;
    float GetFloatValue(const char* attribute) const;
    std::string GetStringValue(const char* attribute) const { return PlainText(attribute); }
    std::string PlainText(const char* attribute) const;

    // id|weight;id|weight;... (see IdWeightPairList.h) from the attribute's text.
    IdWeightPairList PairList(const char* attribute) const;
    // a|b|c, every part strict.
    std::vector<int> IntList(const char* attribute) const;
    // min|max, both strict.
    std::array<int, 2> RangePair(const char* attribute) const;

    // Parses one integer or decimal of a cell strictly.
    int ParseInt(const char* attribute, std::string_view text) const;
    int64_t ParseLong(const char* attribute, std::string_view text) const;
    float ParseFloat(const char* attribute, std::string_view text) const;

    [[noreturn]] void Fail(const char* attribute, const std::string& problem) const;

private:
    pugi::xml_node node_;
    std::string_view resource_;
    int row_;
};

// What every table load reports: rows per resource, and the failures. The data check prints it.
class DataLoadReport {
public:
    struct Entry {
        std::string resource;
        int rows = 0;
        std::optional<std::string> failure;
    };
    static DataLoadReport& Get();
    void Clear() { entries_.clear(); }
    void Record(std::string resource, int rows, std::optional<std::string> failure);
    const std::vector<Entry>& Entries() const { return entries_; }
    bool AnyFailure() const;

private:
    std::vector<Entry> entries_;
};

// Loads the XML table at `resource` from the engine's resources: selects the document element `rootName`
// and calls `readRow` for every child in document order. A node that is not an element, or a failing
// read, stops the load at that row: the error is logged (resource, row, attribute) and the rows read before
// stay. Returns false on a failure, so the reader skips its later loading steps.
bool LoadXmlTable(std::string_view resource, const char* rootName,
                  const std::function<void(const XmlRow&)>& readRow);

// The failure reporting of every table load, for tables laid out otherwise: runs `load`, which counts the
// rows it has read in `rows`. A TableLoadError is logged; either way the resource is recorded in the
// DataLoadReport with the rows read. Returns false on a failure.
bool ReportTableLoad(std::string_view resource, const std::function<void(int& rows)>& load);

// Loads and parses a text resource as XML; throws TableLoadError (row 0) when missing or malformed.
pugi::xml_document LoadXmlDocument(std::string_view resource);

// The document element named `rootName`; throws TableLoadError (row 0) when there is none.
pugi::xml_node SelectDocumentElement(const pugi::xml_document& document, std::string_view resource,
                                     const char* rootName);

// Calls `readRow` for every child of `parent` in document order, numbering the rows on from `rows` and
// counting each one read; a child that is not an element throws TableLoadError at its row.
void ReadRows(pugi::xml_node parent, std::string_view resource, int& rows,
              const std::function<void(const XmlRow&)>& readRow);

// As ReadRows, but ends the table at the first row for which `readRow` gives false: that row and every node
// after it are neither read nor counted.
void ReadRowsUntil(pugi::xml_node parent, std::string_view resource, int& rows,
                   const std::function<bool(const XmlRow&)>& readRow);

// The strict integer rule of the cells, for names and texts outside an XML row: nothing when not a number.
std::optional<int> ParseIntText(std::string_view text);
