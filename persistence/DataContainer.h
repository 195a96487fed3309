#pragma once
// Base of every settings record: one record, one file in the persistent data folder, stored whole
// in the binary object-graph format and read back whole.
#include "persistence/RecordFields.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

class DataContainer {
public:
    // The record's file name relative to the persistent data folder, for example "StartCount".
    // Stored in the file after the record's own fields.
    std::string path;

    virtual ~DataContainer() = default;

    // The class name written in the file, for example "IntContainer".
    virtual std::string_view className() const = 0;
    // The record's own fields in declaration order (not `path`).
    virtual void visitOwnFields(RecordFields& fields) = 0;
    // Every stored member in file order: own fields, then `path`.
    void visitFields(RecordFields& fields);

    // save(path).
    virtual bool save();
    // Writes the record to the file `_path`, replacing it atomically; `path` is not changed, so the
    // new file stores the old name. False, with an error logged, when the file could not be written.
    virtual bool save(const std::string& _path);

    // The record stored under `path` if the file holds a readable record of class T, otherwise a
    // fresh T (not written until its owner saves it). Either way its `path` is `path`: a record
    // saves back to the file it came from, whatever name is stored in it. An unreadable file is
    // kept beside as "<path>.corrupt" and a warning names it.
    template <class T>
        requires std::derived_from<T, DataContainer> && std::default_initializable<T>
    static std::unique_ptr<T> create(const std::string& path) {
        bool loaded = false;
        return create<T>(path, loaded);
    }
    // The same; `loaded` says whether the record came from the file.
    template <class T>
        requires std::derived_from<T, DataContainer> && std::default_initializable<T>
    static std::unique_ptr<T> create(const std::string& path, bool& loaded) {
        auto record = std::make_unique<T>();
        loaded = loadStored(path, *record);
        if (!loaded) {
            record->path = path;
        }
        return record;
    }

    // The record of whatever class is stored in `_path` (its `path` set to `_path`), or nullptr.
    static std::unique_ptr<DataContainer> load(const std::string& _path);

protected:
    DataContainer() = default;
    DataContainer(const DataContainer&) = default;
    DataContainer(DataContainer&&) = default;
    DataContainer& operator=(const DataContainer&) = default;
    DataContainer& operator=(DataContainer&&) = default;

private:
    // Fills `record` from its file; false (record untouched) when there is no readable one.
    static bool loadStored(const std::string& path, DataContainer& record);
};
