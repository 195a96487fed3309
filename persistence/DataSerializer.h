#pragma once
// Writes and reads settings records: to files in the persistent data folder, or to Base64 text.
#include "persistence/DataContainer.h"
#include "persistence/RecordFile.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

class DataSerializer {
public:
    DataSerializer() = delete;

    // Writes the record to the file `_path` in the data folder, replacing any old file atomically.
    // False, with an error logged and the old file kept, when the write failed.
    static bool save(DataContainer& _object, const std::string& _path);

    // The record stored in `_path`; nullptr when the file is missing, and nullptr with an error
    // logged when it does not hold a readable T. T = DataContainer accepts any record class.
    template <class T>
        requires std::derived_from<T, DataContainer>
    static std::unique_ptr<T> load(const std::string& _path) {
        std::string reason;
        record_file::ReadStatus status = record_file::ReadStatus::Missing;
        if constexpr (std::is_same_v<T, DataContainer>) {
            auto record = record_file::readAny(_path, status, reason);
            reportUnreadable(_path, status, reason);
            return record;
        } else {
            auto record = std::make_unique<T>();
            status = record_file::readInto(_path, *record, reason);
            reportUnreadable(_path, status, reason);
            return status == record_file::ReadStatus::Loaded ? std::move(record) : nullptr;
        }
    }

    // The record's stream as Base64 text (standard alphabet, padded, no line breaks).
    static std::string getSerializeString(DataContainer& _object);

    // The inverse of getSerializeString; nullptr, with an error logged, for text that is not
    // Base64 of a T.
    template <class T>
        requires std::derived_from<T, DataContainer>
    static std::unique_ptr<T> DeserializeObjectFromString(const std::string& str) {
        if constexpr (std::is_same_v<T, DataContainer>) {
            return deserializeAny(str);
        } else {
            auto record = std::make_unique<T>();
            return deserializeInto(str, *record) ? std::move(record) : nullptr;
        }
    }

private:
    static void reportUnreadable(const std::string& path, record_file::ReadStatus status, const std::string& reason);
    static std::unique_ptr<DataContainer> deserializeAny(const std::string& str);
    static bool deserializeInto(const std::string& str, DataContainer& record);
};
