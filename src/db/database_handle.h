// One open database: its header as read, the field table, the working
// record and, once the cases are loaded, where every case lives and the
// status byte of each. The main handle sits in the workspace; tools that
// read a second file open secondary handles of the same type.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "db/field_def.h"
#include "db/header.h"
#include "db/record_layout.h"

namespace qx::db {

// Bits of a case's status byte; a case is active when its byte is 0.
enum CaseStatusBit : std::uint8_t {
    StatusDeleted = 0x01,        // its deletion flag is "*"
    StatusUnselected = 0x02,     // it fails the select-if conditions
    StatusQuerySelected = 0x10,  // marked by hand in view mode
};

inline constexpr int StatusWindowSize = 102;

// Where case records are held after loading: cases 1..xmsCount in one
// extended-memory block, the next emsCount in expanded-memory pages (whole
// records per 16 KB page), the rest in the file behind a cache.
struct CaseStore {
    int xmsHandle = 0;
    std::uint32_t xmsCount = 0;
    int emsHandle = 0;
    std::uint32_t emsCount = 0;
    int emsPages = 0;
    int recordsPerPage = 0;
    std::vector<std::uint8_t> cache;
    std::uint32_t cacheSize = 0;   // records the cache holds
    std::uint32_t cacheFirst = 0;  // case numbers now in the cache; 0 when empty
    std::uint32_t cacheLast = 0;
};

// One status byte per case, 1..statusCapacity, kept in extended memory,
// else expanded memory, else an array; only a window of 102 consecutive
// statuses is read or written directly.
struct ActiveCaseSet {
    enum class Store { None, Extended, Expanded, Conventional };
    Store store = Store::None;
    int handle = 0;                           // extended or expanded memory
    std::int64_t storeBytes = 0;              // room in the store: statusCapacity + 120 or more
    std::vector<std::uint8_t> conventional;   // the array tier
    std::array<std::uint8_t, StatusWindowSize> window{};
    std::uint32_t windowFirst = 0;            // 0 when the window holds nothing
    std::uint32_t windowLast = 0;
    bool windowDirty = false;
    std::uint32_t activeCount = 0;
    std::uint32_t firstActive = 0;            // 0 when no case is active
    std::uint32_t lastActive = 0;
};

struct DatabaseHandle {
    std::string fileName;  // as opened, drive and directory included
    std::string baseName;  // without drive, directory and extension, at most 8
    bool isShared = false;
    bool isOpen = false;
    std::array<std::uint8_t, HeaderSize> headerImage{};
    int fieldCount = 0;     // the integrity field included
    bool hasEndMarkField = false;
    int matchedFieldCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    std::uint32_t caseCount = 0;
    std::uint32_t statusCapacity = 0;  // caseCount + 10
    std::uint32_t currentCase = 0;     // the case in recordBuffer; 0 for a blank record
    std::vector<FieldDef> fields;      // in record order
    std::vector<std::uint8_t> recordBuffer;  // recordLength + 10 bytes
    std::vector<std::uint8_t> loadedCopy;    // main handle only: the case as the user began on it
    std::vector<std::uint8_t> diskCopy;      // main handle only: the case re-read while saving
    bool casesLoaded = false;
    CaseStore caseStore;
    ActiveCaseSet activeCases;

    RecordLayout layout() const { return {headerLength, recordLength, hasEndMarkField}; }
    // Byte offset of case n (from 1) in the file.
    std::int64_t caseOffset(std::uint32_t n) const {
        return headerLength + static_cast<std::int64_t>(n - 1) * recordLength;
    }
};

}  // namespace qx::db
