/*
 * Saves records to files through record_file and converts them to and from text in two layers: the
 * codec makes a byte stream, Base64 makes it printable. Reading text undoes the layers in reverse
 * and stops at the first that fails, logging which one it was.
 */
#include "persistence/DataSerializer.h"

#include "engine/core/Log.h"
#include "persistence/Base64.h"
#include "persistence/RecordCodec.h"

bool DataSerializer::save(DataContainer& _object, const std::string& _path) { return record_file::write(_object, _path); }

std::string DataSerializer::getSerializeString(DataContainer& _object) {
    return base64::encode(record_codec::encode(_object));
}

void DataSerializer::reportUnreadable(const std::string& path, record_file::ReadStatus status, const std::string& reason) {
    // The load template reports after each read, successful ones too, so this test keeps loaded,
    // missing and refused files out of the log.
    if (status == record_file::ReadStatus::Unreadable || status == record_file::ReadStatus::Inaccessible) {
        engine::log::error("settings file \"" + record_file::shownName(path) + "\" cannot be read: " + reason);
    }
}

std::unique_ptr<DataContainer> DataSerializer::deserializeAny(const std::string& str) {
    const auto bytes = base64::decode(str);
    // Tests for a failed decode, not for emptiness: empty text decodes to zero bytes and is left
    // to the codec to judge.
    if (!bytes) {
        engine::log::error("record text is not Base64");
        return nullptr;
    }
    std::string reason;
    auto record = record_codec::decodeAny(*bytes, reason);
    if (!record) {
        engine::log::error("record text cannot be read: " + reason);
    }
    return record;
}

bool DataSerializer::deserializeInto(const std::string& str, DataContainer& record) {
    const auto bytes = base64::decode(str);
    if (!bytes) {
        engine::log::error("record text is not Base64");
        return false;
    }
    std::string reason;
    if (!record_codec::decodeInto(*bytes, record, reason)) {
        engine::log::error("record text cannot be read: " + reason);
        return false;
    }
    return true;
}
