// Stands in for the suite's error-description library, the base of every class of the scan
// framework manager's geometry. An object keeps an ordered list of failure entries (message,
// source unit, qualified function); a failing operation appends its own entry after those of the
// operations it called, so the description reads from the innermost failure outwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define DEZIDA_ERRORS_API __attribute__((visibility("default")))

class DEZIDA_ERRORS_API CErrorImpl {
public:
    struct Entry {
        std::string message;
        std::string source;
        std::string function;
        bool operator==(const Entry&) const = default;
    };

    CErrorImpl() = default;
    CErrorImpl(const CErrorImpl&) = default;
    virtual ~CErrorImpl();
    CErrorImpl& operator=(const CErrorImpl&);

    // Results are 0, or negative when an argument is missing.
    int32_t ClearDescription();
    // Null texts count as empty.
    int32_t AppendDescription(const char* message, const char* sourceFile, const char* qualifiedFunction);
    // Appends the other's entries in their order; appending an object to itself doubles its entries.
    int32_t AppendDescription(const CErrorImpl& other);
    int32_t AppendDescription(const CErrorImpl* other);
    // Appends the text and a line break to the buffer.
    static int32_t AppendDescription(const char* text, std::string& buffer);
    // One line per entry, in the order appended: "function: message [source]".
    int32_t GetDescription(std::string& out) const;

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
