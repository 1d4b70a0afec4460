/*
 * Tests reading zip packs through the resource manager: packs are mounted as groups, and their
 * entries are found by name, loaded and compared with known bytes. The fixture writes one set of
 * files and has the zip program pack it stored, deflated, encrypted and with ZIP64 records. A
 * small in-memory zip editor then patches header fields of those packs to make valid variants or
 * broken ones, which are saved under new names before mounting. Since a pack is listed at mounting
 * and an entry is read only at loading, many failures are expected at the load and not at the
 * mount. Passwords are set on the manager before the mount.
 */
#include "engine/resources/QORZipPack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <map>

#include "engine/core/QORResult.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
namespace fs = std::filesystem;

// The name has 120 + 1 + 120 + 1 + 40 + 4 = 286 bytes, while each part between slashes stays below
// the 255 bytes that common file systems allow for one name.
const std::string kLongName = std::string(120, 'l') + "/" + std::string(120, 'o') + "/" + std::string(40, 'n') + ".txt";

// The fixture content that every pack holds, by path inside the pack.
std::map<std::string, QS_BYTES> PackContent() {
    // Other tests rely on these sizes: 199999 and 200001 are one off from text.xml, and 50000 is
    // the true size of noise.bin.
    return {
        {"empty.txt", {}},
        {"one.bin", {0x7f}},
        {"text.xml", CompressibleBytes(200000, 7)},
        {"noise.bin", RandomBytes(50000, 8)},
        {"sub/deep/leaf.txt", TextBytes("leaf\n")},
        {kLongName, TextBytes("a name longer than 260 bytes")},
    };
}

// Little-endian fields of the zip headers, for making broken packs from good ones.
struct QS_ZIP_EDIT {
    // The whole pack. The offsets in entries point into it, so an edit that inserts bytes must
    // parse it again.
    QS_BYTES bytes;
    struct Entry {
        size_t central;
        size_t local;
        std::string name;
    };
    std::vector<Entry> entries;

    explicit QS_ZIP_EDIT(const fs::path& path) : QS_ZIP_EDIT(ReadBytes(path)) {}
    // Walks the central directory: the end record gives the number of records at offset 10 and the
    // start of the first at 16. Each record is 46 fixed bytes followed by name, extra field and
    // comment, whose lengths stand at 28, 30 and 32. With a name of 7 bytes, an extra field of 24
    // and no comment, the next record begins 77 bytes on.
    explicit QS_ZIP_EDIT(QS_BYTES data) : bytes(std::move(data)) {
        size_t end = EndRecord();
        size_t count = Get(end + 10, 2);
        size_t at = Get(end + 16, 4);
        for (size_t i = 0; i < count; ++i) {
            size_t nameLength = Get(at + 28, 2);
            entries.push_back({at, Get(at + 42, 4), std::string(bytes.begin() + at + 46, bytes.begin() + at + 46 + nameLength)});
            at += 46 + nameLength + Get(at + 30, 2) + Get(at + 32, 2);
        }
    }
    // The end record takes at least 22 bytes, so the search starts there and steps back over a
    // possible archive comment. The bytes must hold such a record, as those of a complete pack do.
    size_t EndRecord() const {
        size_t end = bytes.size() - 22;
        while (!(bytes[end] == 'P' && bytes[end + 1] == 'K' && bytes[end + 2] == 5 && bytes[end + 3] == 6)) --end;
        return end;
    }
    // Lowest byte first: the bytes 34 12 read with width 2 give 0x1234. The width can be 4 at
    // most, because the result has 32 bits.
    uint32_t Get(size_t at, int width) const {
        uint32_t value = 0;
        for (int i = 0; i < width; ++i) value |= uint32_t(bytes[at + i]) << (8 * i);
        return value;
    }
    void Set(size_t at, int width, uint32_t value) {
        for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
    const Entry& Find(const std::string& name) const {
        for (const Entry& entry : entries) {
            if (entry.name == name) return entry;
        }
        // An unknown name throws, so a misspelled entry ends the test instead of patching some
        // other place.
        throw std::runtime_error("no entry " + name);
    }
    // Uses the name and extra lengths of the local header, because its extra field may differ in
    // length from the central one. A header at 0 with a name of 7 bytes and an extra field of 28
    // puts the data at 30 + 7 + 28 = 65.
    size_t DataStart(const Entry& entry) const { return entry.local + 30 + Get(entry.local + 26, 2) + Get(entry.local + 28, 2); }
    // Both copies of a field: central directory and local header.
    void SetMethod(const std::string& name, uint32_t method) {
        Set(Find(name).central + 10, 2, method);
        Set(Find(name).local + 8, 2, method);
    }
    // Overwrites only the claimed sizes; the data stays as it is, so the claims can be made to
    // disagree with it.
    void SetSizes(const std::string& name, uint32_t compressed, uint32_t uncompressed) {
        Set(Find(name).central + 20, 4, compressed);
        Set(Find(name).central + 24, 4, uncompressed);
        Set(Find(name).local + 18, 4, compressed);
        Set(Find(name).local + 22, 4, uncompressed);
    }
    // The new name must be as long as the old one, since it is written over it and no offset may
    // move. The entries list is not updated, so Find still knows the entry by its old name.
    void Rename(const std::string& name, const std::string& to) {
        const Entry entry = Find(name);
        ASSERT_EQ(to.size(), name.size());
        std::copy(to.begin(), to.end(), bytes.begin() + entry.central + 46);
        std::copy(to.begin(), to.end(), bytes.begin() + entry.local + 30);
    }
    // Rewrites an entry's records the ZIP64 way: placeholders for its sizes (and, when asked, its
    // local header's offset), their values {unpacked, packed, offset} in an extended-information
    // extra field of its central record, where `forge` may change or drop them.
    void MakeZip64(const std::string& name, bool withOffset,
                   const std::function<void(std::vector<uint64_t>&)>& forge = {}) {
        const Entry entry = Find(name);
        // Read before SetSizes overwrites them with placeholders. The format fixes the order:
        // unpacked size first, then packed size, then offset.
        std::vector<uint64_t> values{Get(entry.central + 24, 4), Get(entry.central + 20, 4)};
        if (withOffset) values.push_back(entry.local);
        // The callback sees the final list and may shorten it; the field below is sized from what
        // it leaves.
        if (forge) forge(values);
        // Two bytes of id, two of length, then 8 bytes per value. All three values make a field of
        // 28 bytes with a length of 24, so the low byte of the length is enough.
        QS_BYTES field(4 + 8 * values.size());
        field[0] = 1;
        field[2] = static_cast<unsigned char>(8 * values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            for (int b = 0; b < 8; ++b) field[4 + 8 * i + b] = static_cast<unsigned char>(values[i] >> (8 * b));
        }
        SetSizes(name, 0xffffffffu, 0xffffffffu);
        if (withOffset) Set(entry.central + 42, 4, 0xffffffffu);
        // The new field goes behind the name and any extra data already there, but before the
        // record's comment. Its place is computed before the extra length grows on the next line;
        // the other way round it would land too far on.
        const size_t extraAt = entry.central + 46 + Get(entry.central + 28, 2) + Get(entry.central + 30, 2);
        Set(entry.central + 30, 2, Get(entry.central + 30, 2) + uint32_t(field.size()));
        // The insertion is inside the central directory, which lies behind the packed data, so
        // local header offsets stay valid. Later central records and the end record move.
        bytes.insert(bytes.begin() + std::ptrdiff_t(extraAt), field.begin(), field.end());
        // Searched again because the insertion has moved it. Only the directory's size grows; its
        // start, at offset 16, is unchanged.
        const size_t end = EndRecord();
        Set(end + 12, 4, Get(end + 12, 4) + uint32_t(field.size()));
        *this = QS_ZIP_EDIT(std::move(bytes));
    }
    void Save(const fs::path& path) const { WriteBytes(path, bytes); }
};

class QORZipPackTest : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        for (const auto& [name, bytes] : PackContent()) WriteBytes(resources / "content" / name, bytes);
        // The packs are written beside the content folder, so they do not pack each other. The
        // option -0 stores, -9 deflates hardest, -P encrypts and -fz forces ZIP64. The mixed pack
        // takes two calls: the second adds two entries without a password to the two encrypted
        // ones.
        RunInResources("cd content && zip -q -r -0 ../stored.zip . && zip -q -r -9 ../deflated.zip . && "
                       "zip -q -r -0 -P secret ../secret_stored.zip . && zip -q -r -P secret ../secret_deflated.zip . && "
                       "zip -q -P secret ../mixed.zip text.xml one.bin && zip -q ../mixed.zip noise.bin empty.txt && "
                       "zip -q -r -fz -0 ../zip64_stored.zip . && zip -q -r -fz ../zip64_deflated.zip . && "
                       "zip -q -r -fz -P secret ../secret_zip64.zip .");
    }

    // Reads an entry of a mounted pack through its resource name.
    int32_t ReadThroughName(const std::string& resourceName, QS_BYTES* bytes = nullptr) {
        QS_RESOURCE* entry = manager.Find(resourceName);
        if (!entry) return -1000;
        int32_t result = entry->LoadData(QOR::AppPaths());
        if (result == QOR::kSuccess && entry->kind == QS_RESOURCE::kRawBytes) {
            // Loaded data carries one 0 byte just past its size, so the index equal to size is
            // readable.
            EXPECT_EQ(static_cast<const unsigned char*>(entry->data)[entry->size], 0) << "spare byte";
            if (bytes) *bytes = EntryBytes(*entry, false);  // zip sizes do not count the spare 0
        }
        // Runs after a failed load as well; the bytes have been copied out by then.
        entry->FreeData();
        return result;
    }
};

// The zip64 packs are Info-ZIP's forced ZIP64 records: 32-bit placeholders for the sizes, their
// values in the extra field.
TEST_F(QORZipPackTest, EveryEntryOfStoredDeflatedAndEncryptedPacksReadsBackByteForByte) {
    const auto content = PackContent();
    for (const char* pack : {"stored.zip", "deflated.zip", "secret_stored.zip", "secret_deflated.zip",
                             "zip64_stored.zip", "zip64_deflated.zip", "secret_zip64.zip"}) {
        SCOPED_TRACE(pack);
        // The password follows from the pack's name, and packs without that prefix get an empty
        // one.
        manager.password = std::string(pack).starts_with("secret") ? "secret" : "";
        ASSERT_EQ(manager.MountGroup(pack), QOR::kSuccess);
        for (const auto& [name, bytes] : content) {
            SCOPED_TRACE(name);
            QS_BYTES read;
            ASSERT_EQ(ReadThroughName(std::string(pack) + " " + name, &read), QOR::kSuccess);
            EXPECT_EQ(read, bytes);
        }
        // Folders of the pack are entries too, with nothing in them.
        QS_BYTES folder{1};
        // The vector starts with one byte, so finding it empty proves that the read really
        // replaced it.
        EXPECT_EQ(ReadThroughName(std::string(pack) + " sub/deep/", &folder), QOR::kSuccess);
        EXPECT_TRUE(folder.empty());
    }
}

TEST_F(QORZipPackTest, APasswordStillOpensTheUnencryptedEntriesOfAMixedPack) {
    manager.password = "secret";
    ASSERT_EQ(manager.MountGroup("mixed.zip"), QOR::kSuccess);
    const auto content = PackContent();
    // The first two are the encrypted ones, the last two are plain; one password setting has to
    // serve both.
    for (const char* name : {"text.xml", "one.bin", "noise.bin", "empty.txt"}) {
        SCOPED_TRACE(name);
        QS_BYTES read;
        ASSERT_EQ(ReadThroughName(std::string("mixed.zip ") + name, &read), QOR::kSuccess);
        EXPECT_EQ(read, content.at(name));
    }
}

// ZIP64 records as other writers may make them: the packed size and the local header's offset
// only in the extra field too. The empty entry has sizes of 0 there.
TEST_F(QORZipPackTest, Zip64RecordsWithEveryValueInTheExtraFieldReadBack) {
    const auto content = PackContent();
    int number = 0;
    for (const char* pack : {"stored.zip", "deflated.zip", "secret_stored.zip", "secret_deflated.zip"}) {
        for (bool withOffset : {false, true}) {
            SCOPED_TRACE(std::string(pack) + (withOffset ? " with offset" : ""));
            QS_ZIP_EDIT zip(resources / pack);
            // Three edits in a row work because each one ends by parsing the pack again, which
            // refreshes the offsets moved by the one before.
            for (const char* name : {"noise.bin", "text.xml", "empty.txt"}) zip.MakeZip64(name, withOffset);
            // A running number gives each of the eight variants its own name, so each mount makes
            // a new group.
            const std::string forged = "forged" + std::to_string(number++) + ".zip";
            zip.Save(resources / forged);
            manager.password = std::string(pack).starts_with("secret") ? "secret" : "";
            ASSERT_EQ(manager.MountGroup(forged), QOR::kSuccess);
            // The entry one.bin was not edited; it shows that its neighbours' longer records do
            // not spoil the walk through the directory.
            for (const char* name : {"noise.bin", "text.xml", "empty.txt", "one.bin"}) {
                SCOPED_TRACE(name);
                QS_BYTES read;
                ASSERT_EQ(ReadThroughName(forged + " " + name, &read), QOR::kSuccess);
                EXPECT_EQ(read, content.at(name));
            }
        }
    }
}

TEST_F(QORZipPackTest, APackWithoutExtensionIsAGroupNamedByItsPath) {
    fs::create_directories(resources / "data/share/main");
    fs::rename(resources / "deflated.zip", resources / "data/share/main/other");
    ASSERT_EQ(QOR::MountRepository("data/share/main/other"), QOR::kSuccess);
    // A repeated mount has its own result code and adds no second group.
    EXPECT_EQ(QOR::MountRepository("data/share/main/other"), QOR::kAlreadyMounted);
    EXPECT_EQ(manager.GroupCount(), 1u);
    QS_BYTES read;
    ASSERT_EQ(ReadThroughName("data/share/main/other sub/deep/leaf.txt", &read), QOR::kSuccess);
    EXPECT_EQ(read, TextBytes("leaf\n"));
    // A name without its group finds the entry in the group too.
    EXPECT_NE(manager.Find("text.xml"), nullptr);
}

TEST_F(QORZipPackTest, ListingKeepsThePackOrderAndItsFolderEntries) {
    std::vector<std::string> names;
    QOR::ListZipEntries((resources / "deflated.zip").string(), names);
    std::vector<std::string> expected;
    // The expected order comes from the editor's own walk through the central directory, not from
    // the order in which the fixture wrote the files.
    for (const auto& entry : QS_ZIP_EDIT(resources / "deflated.zip").entries) expected.push_back(entry.name);
    EXPECT_EQ(names, expected);
    EXPECT_NE(std::find(names.begin(), names.end(), "sub/"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), kLongName), names.end());

    std::vector<std::string> none;
    // For a file that is not a zip, the list is simply left empty.
    QOR::ListZipEntries((resources / "content/text.xml").string(), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(QORZipPackTest, ArchiveTypeLooksAtTheFirstThreeBytesOfTheFirstLine) {
    struct {
        const char* name;
        QS_BYTES bytes;
        int32_t type;
    } cases[] = {
        {"zip start", {'P', 'K', 3, 4, 0}, QOR::kZipArchive},
        {"exactly PK 3", {'P', 'K', 3}, QOR::kZipArchive},
        {"end record first", {'P', 'K', 5, 6}, 0},
        {"PK and a line feed", {'P', 'K', '\n', 3}, 0},
        {"line feed inside", {'P', '\n', 'K', 3}, 0},
        {"two bytes", {'P', 'K'}, 0},
        {"empty", {}, 0},
    };
    for (const auto& item : cases) {
        // The same probe file is rewritten for each case. Only P, K, 3 as the first three bytes
        // counts; a line feed among them ends the line early and gives 0.
        WriteBytes(resources / "probe", item.bytes);
        EXPECT_EQ(QOR::GetArchiveType((resources / "probe").string()), item.type) << item.name;
    }
    // A file that cannot be opened is kept apart from one of another type: kFailed here, 0 above.
    EXPECT_EQ(QOR::GetArchiveType((resources / "missing").string()), QOR::kFailed);
}

// Broken packs made from good ones. Each case breaks one thing; the read of "target" must fail
// with its code and its message, and never crash or allocate what the header claims.
TEST_F(QORZipPackTest, BrokenPacksPasswordsAndForgedSizesGiveClearFailures) {
    struct QS_BROKEN_CASE {
        const char* name;
        const char* source;
        const char* target;
        const char* password;
        // May be empty, when a wrong password or a cut made after mounting is the whole fault.
        std::function<void(QS_ZIP_EDIT&)> edit;
        int32_t result;
        const char* message;
    };
    const char* const impossible = "which is impossible";
    const std::vector<QS_BROKEN_CASE> cases = {
        {"wrong password, stored", "secret_stored.zip", "noise.bin", "wrong", {}, QOR::kReadFailed, "the password is wrong"},
        {"wrong password, deflated", "secret_deflated.zip", "text.xml", "wrong", {}, QOR::kReadFailed,
         "the password is wrong"},
        {"no password for an encrypted entry", "secret_deflated.zip", "text.xml", "", {}, QOR::kReadFailed,
         "encrypted and no password is set"},
        {"stored bytes changed (CRC mismatch)", "stored.zip", "noise.bin", "",
         [](QS_ZIP_EDIT& zip) { zip.bytes[zip.DataStart(zip.Find("noise.bin")) + 100] ^= 1; }, QOR::kReadFailed,
         "fails its CRC check"},
        {"deflated stream changed", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) {
             // Inverts bytes 50 to 89 of the packed stream and leaves the headers intact, so the
             // fault lies in the data alone.
             size_t start = zip.DataStart(zip.Find("text.xml"));
             for (size_t i = 50; i < 90; ++i) zip.bytes[start + i] ^= 0xff;
         },
         QOR::kReadFailed, "damaged"},
        {"CRC field changed", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) {
             // Here the data is intact and the stated checksum is wrong, the reverse of the
             // changed stored byte; both must give the same message.
             zip.Set(zip.Find("text.xml").central + 16, 4, 0x12345678);
             zip.Set(zip.Find("text.xml").local + 14, 4, 0x12345678);
         },
         QOR::kReadFailed, "fails its CRC check"},
        {"header claims 2 GB", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) { zip.SetSizes("text.xml", zip.Get(zip.Find("text.xml").central + 20, 4), 0x7ffffff0u); },
         QOR::kReadFailed, impossible},
        {"header claims 4 GB stored", "stored.zip", "noise.bin", "",
         [](QS_ZIP_EDIT& zip) { zip.SetSizes("noise.bin", 0xfffffff0u, 0xfffffff0u); }, QOR::kReadFailed, impossible},
        {"stored sizes disagree", "stored.zip", "noise.bin", "",
         [](QS_ZIP_EDIT& zip) { zip.SetSizes("noise.bin", 50000, 49999); }, QOR::kReadFailed, impossible},
        {"uncompressed size one short", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) { zip.SetSizes("text.xml", zip.Get(zip.Find("text.xml").central + 20, 4), 199999); },
         QOR::kReadFailed, "its stream does not give its 199999 bytes"},
        {"uncompressed size one long", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) { zip.SetSizes("text.xml", zip.Get(zip.Find("text.xml").central + 20, 4), 200001); },
         QOR::kReadFailed, "its stream does not give its 200001 bytes"},
        {"unknown compression method", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) { zip.SetMethod("text.xml", 12); }, QOR::kReadFailed, "compression method 12"},
        {"data cut off after mounting", "stored.zip", "text.xml", "", {}, QOR::kFailed,
         "cannot be opened as a zip pack"},
        {"ZIP64 field claims more packed bytes than the pack holds", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) {
             // Twice the pack's size cannot fit whatever the entry's position, and the few bytes
             // that the edit adds do not change that.
             const uint64_t beyond = 2 * zip.bytes.size();
             zip.MakeZip64("text.xml", false, [beyond](std::vector<uint64_t>& values) { values[1] = beyond; });
         },
         QOR::kReadFailed, impossible},
        {"ZIP64 field claims 5 GB unpacked", "stored.zip", "noise.bin", "",
         [](QS_ZIP_EDIT& zip) {
             // 5 << 30 is 5368709120, more than 32 bits can hold, so the message shows whether the
             // full 64-bit value was read.
             zip.MakeZip64("noise.bin", false, [](std::vector<uint64_t>& values) { values[0] = uint64_t{5} << 30; });
         },
         QOR::kReadFailed, "claims 5368709120 bytes unpacked"},
        {"ZIP64 field without the packed size", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) {
             // Leaves only the unpacked size in the field, while the 32-bit packed size is still
             // the placeholder that refers to it.
             zip.MakeZip64("text.xml", false, [](std::vector<uint64_t>& values) { values.pop_back(); });
         },
         QOR::kReadFailed, impossible},
        {"ZIP64 offset beyond the pack", "deflated.zip", "text.xml", "",
         [](QS_ZIP_EDIT& zip) {
             // Taken before the edit, which adds a field of 4 + 3 * 8 = 28 bytes; a distance of
             // 100 still lies past the new end.
             const uint64_t beyond = zip.bytes.size() + 100;
             zip.MakeZip64("text.xml", true, [beyond](std::vector<uint64_t>& values) { values[2] = beyond; });
         },
         QOR::kReadFailed, "zip entry cannot be opened"},
        {"ZIP64 offset of another entry's header", "stored.zip", "noise.bin", "",
         [](QS_ZIP_EDIT& zip) {
             // This offset does lead to a real local header, but to that of one.bin, so checking
             // for a header alone would not notice it.
             const uint64_t other = zip.Find("one.bin").local;
             zip.MakeZip64("noise.bin", true, [other](std::vector<uint64_t>& values) { values[2] = other; });
         },
         QOR::kReadFailed, "zip entry cannot be opened"},
    };
    for (const QS_BROKEN_CASE& item : cases) {
        SCOPED_TRACE(item.name);
        QCResourceManager local;
        // GetXml below works through the global manager, so it must be this case's own. It is set
        // back at the end of the pass, before the local one is destroyed.
        QOR::gResources = &local;
        QS_ZIP_EDIT zip(resources / item.source);
        if (item.edit) item.edit(zip);
        zip.Save(resources / "broken.zip");
        local.password = item.password;
        // The mount succeeds in all cases; the faults have to show when the entry is loaded.
        ASSERT_EQ(local.MountGroup("broken.zip"), QOR::kSuccess);
        // Cutting the file in half removes the directory at its end, after the mount has already
        // listed the entries. The entry is therefore still found, but its pack no longer opens.
        if (item.result == QOR::kFailed) fs::resize_file(resources / "broken.zip", zip.bytes.size() / 2);
        QS_RESOURCE* entry = local.Find(std::string("broken.zip ") + item.target);
        ASSERT_NE(entry, nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(entry->LoadData(QOR::AppPaths()), item.result);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(item.message), std::string::npos) << errors;
        // A failed load must leave the entry with no kind and no data.
        EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
        EXPECT_EQ(entry->data, nullptr);
        EXPECT_EQ(QOR::GetXml(std::string("broken.zip ") + item.target), nullptr);
        QOR::gResources = &manager;
    }
}

TEST_F(QORZipPackTest, TruncatedPackIsNoGroupAndAChangedPackMissesItsEntry) {
    QS_BYTES half = ReadBytes(resources / "deflated.zip");
    // The lost half includes the end record, so the mount itself fails here, unlike when the cut
    // comes after mounting.
    half.resize(half.size() / 2);
    WriteBytes(resources / "half.zip", half);
    EXPECT_EQ(manager.MountGroup("half.zip"), QOR::kFailed);
    EXPECT_EQ(manager.GroupCount(), 0u);

    ASSERT_EQ(manager.MountGroup("stored.zip"), QOR::kSuccess);
    RunInResources("zip -q -d stored.zip noise.bin");
    // The mounted group still lists the removed entry, so the result is the load's kFailed and not
    // the -1000 of an unknown name.
    EXPECT_EQ(ReadThroughName("stored.zip noise.bin"), QOR::kFailed);
    QS_BYTES read;
    EXPECT_EQ(ReadThroughName("stored.zip sub/deep/leaf.txt", &read), QOR::kSuccess);
    EXPECT_EQ(read, TextBytes("leaf\n"));
}

TEST_F(QORZipPackTest, EntriesNamedOutOfTheirFolderAreSkipped) {
    QS_ZIP_EDIT zip(resources / "deflated.zip");
    // Both new names match the old lengths, 7 and 8 bytes, as Rename demands.
    zip.Rename("one.bin", "../o.bi");
    zip.Rename("text.xml", "/etc/pwd");
    zip.Save(resources / "names.zip");
    // Bad names cost only their own entries: the pack still mounts, and its other entries stay
    // readable.
    ASSERT_EQ(manager.MountGroup("names.zip"), QOR::kSuccess);
    EXPECT_EQ(manager.Find("names.zip ../o.bi"), nullptr);
    EXPECT_EQ(manager.Find("names.zip /etc/pwd"), nullptr);
    EXPECT_EQ(ReadThroughName("names.zip sub/deep/leaf.txt"), QOR::kSuccess);
}

TEST_F(QORZipPackTest, GroupNamesThatLeaveTheResourcesFolderAreRefused) {
    fs::create_directories(start / "outside");
    WriteBytes(start / "outside" / "x.xml", TextBytes("<x/>"));
    // A climb at the start, an absolute path, a climb hidden behind a real folder, and a name
    // longer than the 4096 bytes Linux allows for a path. The message shows only 40 characters of
    // it.
    for (const std::string& name : std::vector<std::string>{"../outside", "/tmp", "content/../../outside", std::string(5000, 'a')}) {
        EXPECT_EQ(manager.MountGroup(name), QOR::kFailed) << name.substr(0, 40);
    }
    EXPECT_EQ(manager.GroupCount(), 0u);
}
}  // namespace
