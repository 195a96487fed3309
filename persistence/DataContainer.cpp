#include "persistence/DataContainer.h"

#include "engine/core/Log.h"
#include "persistence/DataSerializer.h"
#include "persistence/RecordFile.h"

void DataContainer::visitFields(RecordFields& fields) {
    visitOwnFields(fields);
    fields.field("path", path);
}

bool DataContainer::save() { return save(path); }

bool DataContainer::save(const std::string& _path) { return DataSerializer::save(*this, _path); }

std::unique_ptr<DataContainer> DataContainer::load(const std::string& _path) {
    return DataSerializer::load<DataContainer>(_path);
}

bool DataContainer::loadStored(const std::string& path, DataContainer& record) {
    std::string reason;
    switch (record_file::readInto(path, record, reason)) {
    case record_file::ReadStatus::Loaded:
        // A record stored without a name would have nowhere to save itself: it keeps the one
        // it was found under.
        if (record.path.empty()) {
            record.path = path;
        }
        return true;
    case record_file::ReadStatus::Unreadable:
        if (record_file::keepAsCorrupt(path)) {
            engine::log::warning("settings file \"" + path + "\" cannot be read (" + reason +
                                 "); using defaults, the file is kept as \"" + path +
                                 std::string(record_file::CORRUPT_SUFFIX) + "\"");
        } else {
            engine::log::warning("settings file \"" + path + "\" cannot be read (" + reason + "); using defaults");
        }
        return false;
    case record_file::ReadStatus::Missing:
    case record_file::ReadStatus::Refused: return false;
    }
    return false;
}
