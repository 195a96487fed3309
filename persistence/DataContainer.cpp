/*
 * Passes a record's saving and loading on to the serializer and the record file code, and decides
 * what becomes of a stored record that cannot be used. A failed load ends in false plus, for some
 * causes, a warning, and the caller goes on with defaults.
 */
#include "persistence/DataContainer.h"

#include "engine/core/Log.h"
#include "persistence/DataSerializer.h"
#include "persistence/RecordFile.h"

void DataContainer::visitFields(RecordFields& fields) {
    visitOwnFields(fields);
    fields.field("path", path);
}

// The inner call is virtual, so a subclass overriding the version with a path changes this one
// too.
bool DataContainer::save() { return save(path); }

bool DataContainer::save(const std::string& _path) { return DataSerializer::save(*this, _path); }

std::unique_ptr<DataContainer> DataContainer::load(const std::string& _path) {
    return DataSerializer::load<DataContainer>(_path);
}

bool DataContainer::loadStored(const std::string& path, DataContainer& record) {
    std::string reason;
    const std::string shown = "\"" + record_file::shownName(path) + "\"";
    switch (record_file::readInto(path, record, reason)) {
    case record_file::ReadStatus::Loaded: return true;
    case record_file::ReadStatus::Unreadable:
        // If the bad file cannot be set aside, loading still falls back to defaults and the
        // warning just leaves out the kept name.
        if (const auto kept = record_file::keepAsCorrupt(path)) {
            engine::log::warning("settings file " + shown + " cannot be read (" + reason +
                                 "); using defaults, the file is kept as \"" + record_file::shownName(*kept) + "\"");
        } else {
            engine::log::warning("settings file " + shown + " cannot be read (" + reason + "); using defaults");
        }
        return false;
    case record_file::ReadStatus::Inaccessible:
        // Never read, so not known to be broken: it stays where it is.
        engine::log::warning("settings file " + shown + " cannot be opened (" + reason + "); using defaults");
        return false;
    case record_file::ReadStatus::Missing:
    // Neither case is logged.
    case record_file::ReadStatus::Refused: return false;
    }
    return false;
}
