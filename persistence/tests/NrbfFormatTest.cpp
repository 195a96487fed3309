// The bytes of record files: what we write, what we accept from other writers, and what we refuse.
#include "StreamBytes.h"
#include "TestDataFolder.h"
#include "persistence/DataContainer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/RecordCodec.h"
#include "persistence/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library name the writer puts into each record file. It is part of the expected bytes below,
// so changing it changes the files.
constexpr std::string_view OUR_LIBRARY = "Bumpball.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Stands for a different writer. The reading tests use it to show that decoding goes by class and
// member names, not by the library.
constexpr std::string_view OTHER_LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Compares whole files byte for byte, so a change in ids, member order or type codes fails here
// even if our own reader would still accept the result.
TEST(NrbfFormat, IntContainerBytesMatchTheRecordLayouts) {
    IntContainer record;
    record.data = 7;
    record.path = "StartCount";

    std::vector<std::uint8_t> expected = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // header
        0x0C, 0x02, 0x00, 0x00, 0x00, 0x47,                                                             // library 2
    };
    for (char c : OUR_LIBRARY) {
        expected.push_back(static_cast<std::uint8_t>(c));
    }
    const std::vector<std::uint8_t> classRecord = {
        0x05, 0x01, 0x00, 0x00, 0x00,                                                 // ClassWithMembersAndTypes, id 1
        0x0C, 'I', 'n', 't', 'C', 'o', 'n', 't', 'a', 'i', 'n', 'e', 'r',             // class name
        0x02, 0x00, 0x00, 0x00,                                                       // two members
        0x04, 'd', 'a', 't', 'a', 0x04, 'p', 'a', 't', 'h',                           // member names
        0x00, 0x01,                                                                   // Primitive, String
        0x08,                                                                         // Int32
        0x02, 0x00, 0x00, 0x00,                                                       // library 2
        0x07, 0x00, 0x00, 0x00,                                                       // data = 7
        0x06, 0x03, 0x00, 0x00, 0x00, 0x0A, 'S', 't', 'a', 'r', 't', 'C', 'o', 'u', 'n', 't', // path, id 3
        0x0B,                                                                         // message end
    };
    for (std::uint8_t b : classRecord) {
        expected.push_back(b);
    }
    // Ties the hand-written length byte 0x47 above to the constant: 71 characters. Lengths below
    // 128 fit in one prefix byte; a name of 128 or more would need a second one, and the expected
    // bytes would have to change shape.
    ASSERT_EQ(OUR_LIBRARY.size(), 0x47u);

    EXPECT_EQ(record_codec::encode(record), expected);
}

// Other writers: another library name, members in another order, arrays before or after,
// untyped class records and qualified class names must all read.
TEST(NrbfFormat, ReadsRecordsFromOtherWritersByName) {
    // Here `path` comes before `keycodes`, and the array is not stored in place: the member holds
    // a reference to object 40, which is declared only after the class record. The reader
    // therefore has to resolve references once later records are known.
    const StreamBytes keybindings = StreamBytes()
                                        .header(1)
                                        .library(7, OTHER_LIBRARY)
                                        .u8({0x05})
                                        .i32(1)
                                        .str("KeybindingsContainer")
                                        .i32(2)
                                        .str("path")
                                        .str("keycodes")
                                        .u8({0x01, 0x07, 0x08})
                                        .i32(7)
                                        .u8({0x06})
                                        .i32(2)
                                        .str("keybindings")
                                        .u8({0x09})
                                        .i32(40)
                                        .u8({0x0F})
                                        .i32(40)
                                        .i32(4)
                                        .u8({0x08})
                                        .i32(273)
                                        .i32(274)
                                        .i32(275)
                                        .i32(276)
                                        .end();
    KeybindingsContainer keys;
    std::string error;
    ASSERT_TRUE(record_codec::decodeInto(keybindings.bytes, keys, error)) << error;
    EXPECT_EQ(keys.keycodes, (std::array<std::int32_t, 4>{273, 274, 275, 276}));
    EXPECT_EQ(keys.path, "keybindings");

    // Members without types: each value is a record of its own.
    const StreamBytes untyped = StreamBytes()
                                    .header(9)
                                    .library(3, OTHER_LIBRARY)
                                    .u8({0x03})
                                    .i32(9)
                                    .str("Game.IntContainer")
                                    .i32(2)
                                    .str("data")
                                    .str("path")
                                    .i32(3)
                                    .u8({0x08, 0x08})
                                    .i32(-12)
                                    .u8({0x0A})
                                    .end();
    // The layout carries no member types, so `data` is written as a record kind, a primitive kind
    // and then -12. The root id is 9 rather than 1, and the class name has a `Game.` prefix that
    // must not prevent the match with IntContainer.
    IntContainer count;
    ASSERT_TRUE(record_codec::decodeInto(untyped.bytes, count, error)) << error;
    EXPECT_EQ(count.data, -12);
    EXPECT_EQ(count.path, "");

    // The top two bits hold the kind and the lower 62 the ticks. Setting bit 62 gives kind 1, Utc,
    // and the tick count is below 2^62, so the two parts do not overlap and the ticks come back
    // unchanged.
    const std::uint64_t utcMoment = 640'000'000'000'000'000ull | (1ull << 62);
    // The unknown member sits between two known ones on purpose. Its four bytes must be consumed
    // according to its declared type and then dropped; otherwise `triggerTime` would be read from
    // the wrong offset.
    const StreamBytes timer = StreamBytes()
                                  .header(1)
                                  .library(2, OTHER_LIBRARY)
                                  .u8({0x05})
                                  .i32(1)
                                  .str("DateTimerContainer")
                                  .i32(4)
                                  .str("isElapsed")
                                  .str("extraFromANewerVersion")
                                  .str("triggerTime")
                                  .str("path")
                                  .u8({0x00, 0x00, 0x00, 0x01, 0x01, 0x08, 0x0D})
                                  .i32(2)
                                  .u8({0x01})
                                  .i32(5)
                                  .u64(utcMoment)
                                  .u8({0x0A})
                                  .end();
    DateTimerContainer date;
    // Starts non-empty so that the check below can tell a null that overwrites the field from one
    // that leaves it alone.
    date.path = "kept";
    ASSERT_TRUE(record_codec::decodeInto(timer.bytes, date, error)) << error;
    EXPECT_TRUE(date.isElapsed);
    EXPECT_EQ(date.triggerTime.ticks, 640'000'000'000'000'000);
    EXPECT_EQ(date.triggerTime.kind, StoredDateTime::Kind::Utc);
    EXPECT_EQ(date.path, "") << "a null name reads as empty";
}

// A suite of its own because these tests need the data folder, and GoogleTest does not allow TEST
// and TEST_F to share a suite name.
class NrbfFiles : public TestDataFolder {};

TEST_F(NrbfFiles, CreateReadsAFileWrittenUnderAnotherLibraryName) {
    writeBytes("StartCount", StreamBytes()
                                 .header(1)
                                 .library(2, OTHER_LIBRARY)
                                 .u8({0x05})
                                 .i32(1)
                                 .str("IntContainer")
                                 .i32(2)
                                 .str("data")
                                 .str("path")
                                 .u8({0x00, 0x01, 0x08})
                                 .i32(2)
                                 .i32(41)
                                 .u8({0x06})
                                 .i32(3)
                                 .str("StartCount")
                                 .end()
                                 .bytes);
    // Goes through the file lookup instead of calling the decoder directly. The value 41 shows
    // that the stored record was used, and no `.corrupt` file may appear beside it.
    const auto record = DataContainer::create<IntContainer>("StartCount");
    EXPECT_EQ(record->data, 41);
    EXPECT_FALSE(exists("StartCount.corrupt"));
}

// Cuts the stream at each length from 0 up to one byte short of complete. Even the longest prefix
// must fail, since it lacks the final end marker. The record has both a string and an array, so
// cuts also land inside those.
TEST(NrbfFormat, EveryTruncationOfARecordIsRefused) {
    KeybindingsContainer record;
    record.path = "keybindings";
    const auto bytes = record_codec::encode(record);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto cut = std::span(bytes).first(length);
        const auto result = nrbf::readStream(cut);
        EXPECT_FALSE(result.graph) << "prefix of " << length << " bytes";
        EXPECT_FALSE(result.error.empty());
    }
}

// `what` labels the case in failure messages; it points to a string literal, so nothing has to own
// it.
struct HostileStream {
    const char* what;
    StreamBytes stream;
};

// Stops right after the member count. The caller appends the member names, then type codes,
// library id and values, and can so break any one of these. Library 2 is the only one declared.
StreamBytes rootClassHeader(std::string_view name, std::int32_t members) {
    return StreamBytes().header(1).library(2, "L").u8({0x05}).i32(1).str(name).i32(members);
}

// Most cases are closed with `end()`, so that a missing end marker is not what gets them refused;
// the damage named in the label is.
std::vector<HostileStream> hostileStreams() {
    std::vector<HostileStream> cases;
    cases.push_back({"empty", StreamBytes()});
    cases.push_back({"no header", StreamBytes().library(2, "L").end()});
    cases.push_back({"unknown version", StreamBytes().u8({0x00}).i32(1).i32(-1).i32(2).i32(0).end()});
    cases.push_back({"no end", StreamBytes().header().library(2, "L")});
    // The prefix stores seven bits per byte, low bits first: four times 0x7F and then 7 give
    // 0x7FFFFFFF, about two billion bytes, while a single character follows.
    cases.push_back({"string longer than the stream",
                     StreamBytes().header().u8({0x06}).i32(1).u8({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).u8({'a'}).end()});
    // Five groups of seven bits already cover a 32-bit length, so a fifth byte that still
    // announces another must be refused.
    cases.push_back({"length prefix of six bytes",
                     StreamBytes().header().u8({0x06}).i32(1).u8({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).end()});
    // The count claims almost 8 GiB of integers and one is present. Sizing a buffer from the count
    // before comparing it with the bytes left would attempt that allocation.
    cases.push_back({"huge primitive array",
                     StreamBytes().header().u8({0x0F}).i32(1).i32(0x7FFFFFFF).u8({0x08}).i32(5).end()});
    cases.push_back({"negative array length", StreamBytes().header().u8({0x0F}).i32(1).i32(-4).u8({0x08}).end()});
    // Unlike the array above, this one agrees with itself: a single null run fills all the
    // elements in a few bytes. Comparing the count with the remaining bytes does not settle it, so
    // size needs a limit of its own.
    cases.push_back({"huge object array of nulls",
                     StreamBytes().header().u8({0x10}).i32(1).i32(0x7FFFFFFF).u8({0x0E}).i32(0x7FFFFFFF).end()});
    // The array has two slots and the run covers three.
    cases.push_back({"run of nulls past its array",
                     StreamBytes().header().u8({0x10}).i32(1).i32(2).u8({0x0D, 0x03}).end()});
    // Each dimension looks modest, but the product is 10^15 elements, which no longer fits in 32
    // bits and would wrap to a smaller number if multiplied there.
    cases.push_back({"huge rectangular array",
                     StreamBytes().header().u8({0x07}).i32(1).u8({0x02}).i32(3).i32(100000).i32(100000).i32(100000)
                         .u8({0x00, 0x08}).end()});
    cases.push_back({"huge member count", rootClassHeader("X", 0x7FFFFFF0).str("a").end()});
    cases.push_back({"bad member kind", rootClassHeader("X", 1).str("a").u8({0x09}).i32(2).end()});
    cases.push_back({"bad primitive kind", rootClassHeader("X", 1).str("a").u8({0x00, 0x04}).i32(2).i32(0).end()});
    cases.push_back({"unknown library", rootClassHeader("X", 1).str("a").u8({0x00, 0x08}).i32(99).i32(0).end()});
    // The member points to object 77, which is never declared, so the reference is still open when
    // the stream ends.
    cases.push_back({"dangling reference", rootClassHeader("X", 1).str("a").u8({0x07, 0x08}).i32(2).u8({0x09}).i32(77).end()});
    cases.push_back({"unknown record kind", StreamBytes().header().u8({0x30}).end()});
    cases.push_back({"method call record", StreamBytes().header().u8({0x15}).end()});
    // This record kind borrows its layout from an earlier object, and no object 55 came before it.
    cases.push_back({"unknown class layout", StreamBytes().header().u8({0x01}).i32(1).i32(55).end()});
    // The header names object 99 as the root, but the stream declares only object 1.
    cases.push_back({"missing root", StreamBytes().header(99).u8({0x06}).i32(1).str("x").end()});
    cases.push_back({"object declared twice",
                     StreamBytes().header().u8({0x06}).i32(1).str("x").u8({0x06}).i32(1).str("y").end()});
    // A run of nulls stands for array elements. Here it takes the place of a member value, and is
    // refused although its count of one would fit.
    cases.push_back({"null run outside an array", rootClassHeader("X", 1).str("a").u8({0x02}).i32(2).u8({0x0D, 0x01}).end()});

    // Each untyped class holds the next as its only member: far deeper than any record.
    StreamBytes deep = StreamBytes().header().library(2, "L");
    // Each pass ends just where the member value is due, so the next class becomes that value.
    // This gives 20000 open levels, enough to exhaust the stack of a reader that recurses without
    // a depth limit.
    for (int i = 0; i < 20000; ++i) {
        deep.u8({0x03}).i32(i + 1).str("N").i32(1).str("m").i32(2);
    }
    cases.push_back({"deep nesting", deep.end()});
    return cases;
}

// Requires a message as well as no graph, so a refusal is never silent. A crash or a runaway
// allocation would also fail the test here.
TEST(NrbfFormat, HostileStreamsGiveAnErrorNotAGraph) {
    for (const auto& c : hostileStreams()) {
        const auto result = nrbf::readStream(c.stream.bytes);
        EXPECT_FALSE(result.graph) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

} // namespace
