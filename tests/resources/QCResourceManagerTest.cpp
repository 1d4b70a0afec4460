/*
 * Checks mounting, lookup, shared documents, purging and the folder helpers against real files.
 * Tests write files below the Resources folder, mount them through the QOR functions, and then
 * look through the fixture's manager at the state those calls left. Files have to be written
 * before the mount that should find them. GetXml takes a reference that ReleaseData gives back,
 * and PurgeResources later drops what nobody holds and finishes unmounts that had to wait. Reports
 * to the resource error hook are counted in a global, which is reset for each test.
 */
#include "engine/resources/QCResourceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/resources/QORDirectory.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
namespace fs = std::filesystem;

// A global because the hook is a plain function with no access to the fixture.
int gResourceErrors = 0;
int32_t CountResourceError(intptr_t) {
    ++gResourceErrors;
    return 0;
}

class QCResourceManagerTest : public QCResourceTest {
protected:
    // The global hook table points at this member, so the pointer must be cleared before the
    // fixture is destroyed.
    QS_DELEGATE hook;

    void SetUp() override {
        QCResourceTest::SetUp();
        gResourceErrors = 0;
        hook.function = CountResourceError;
        // Installed after the base set-up, so the count covers only what the test itself causes.
        QOR::gHooks.onResourceError = &hook;
    }
    void TearDown() override {
        QOR::gHooks.onResourceError = nullptr;
        QCResourceTest::TearDown();
    }
    // The path is relative to Resources: "data/a.xml" puts a.xml into the folder that is mounted
    // as the group "data".
    void Write(const std::string& path, const std::string& text) { WriteBytes(resources / path, TextBytes(text)); }
};

TEST_F(QCResourceManagerTest, MissingResourcesFolderIsCreatedReportedAndMadeCurrent) {
    // The working folder is moved out of Resources before that folder is deleted.
    fs::current_path(start);
    fs::remove_all(resources);
    EXPECT_EQ(QOR::InitAppPaths(), start.string() + "/");
    EXPECT_EQ(gResourceErrors, 1);
    EXPECT_TRUE(fs::is_directory(resources));
    EXPECT_EQ(fs::current_path(), resources);
    EXPECT_EQ(QOR::AppPaths().resourcesFolder, start.string() + "/Resources/");
    EXPECT_EQ(QOR::AppPaths().currentFolder, QOR::AppPaths().resourcesFolder);
    // Still the start folder, although the working folder is Resources by now.
    EXPECT_EQ(QOR::GetAppPaths(), start.string() + "/");
    // An empty Resources folder mounts nothing and reports nothing more.
    EXPECT_EQ(QOR::MountRepository(""), 0);
    EXPECT_EQ(gResourceErrors, 1);
    // A null name is an error, while the empty name means the Resources folder itself.
    EXPECT_EQ(QOR::MountRepository(nullptr), QOR::kFailed);
}

TEST_F(QCResourceManagerTest, MainFolderMountsItsFilesOnceAndReports) {
    Write("game.xml", "<game/>");
    Write("shared.xml", "<main/>");
    Write("data/shared.xml", "<group/>");
    Write("data/data.xml", "<data/>");
    fs::create_directories(resources / "folder_only");
    // The group has to be mounted before the main folder: only then is shared.xml already known
    // when the main folder is read.
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    // Both mounts succeeded, so a call of the hook does not by itself mean failure.
    EXPECT_EQ(gResourceErrors, 1);
    // A file that a group already knows stays the group's.
    EXPECT_EQ(manager.MainEntryCount(), 1u);
    ASSERT_NE(manager.Find("game.xml"), nullptr);
    // The main table is searched before the groups, so getting the group's entry for a bare name
    // shows that the main table has none.
    EXPECT_EQ(manager.Find("shared.xml")->groupName, "data");
}

TEST_F(QCResourceManagerTest, ResourceNamesResolveByGroupThenByWholeName) {
    Write("x.xml", "<main/>");
    Write("sound.xml", "<main/>");
    Write("nogroup file.xml", "<spaced/>");
    Write("data/share/main/other/sound.xml", "<group/>");
    Write("data/share/main/other/only.xml", "<group/>");
    Write("second/only.xml", "<second/>");
    // The main folder goes first here. Mounted after the group, it would leave sound.xml to the
    // group, and the bare name would no longer find the main file.
    ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    // Both groups hold only.xml, so the order of these two mounts decides which one the bare name
    // finds.
    ASSERT_EQ(QOR::MountRepository("data/share/main/other"), QOR::kSuccess);
    ASSERT_EQ(QOR::MountRepository("second"), QOR::kSuccess);

    struct {
        const char* name;
        const char* group;  // nullptr: nothing found
        const char* file;
    } cases[] = {
        {"data/share/main/other sound.xml", "data/share/main/other", "sound.xml"},
        {"data/share/main/other x.xml", nullptr, nullptr},  // the group holds no x.xml; main is not asked
        {"sound.xml", "", "sound.xml"},                     // main table first
        {"only.xml", "data/share/main/other", "only.xml"},  // then the groups in mounting order
        {"second only.xml", "second", "only.xml"},
        {"nogroup file.xml", "", "nogroup file.xml"},       // no such group: the whole name
        {"nogroup other.xml", nullptr, nullptr},
        {"a b c", nullptr, nullptr},
        {"second  only.xml", nullptr, nullptr},             // two spaces make three pieces
        {"second only.xml ", "second", "only.xml"},         // a space at the end adds no piece
        {"", nullptr, nullptr},
        {"missing.xml", nullptr, nullptr},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        QS_RESOURCE* entry = manager.Find(item.name);
        // LastFound follows every lookup, including one that fails, which sets it back to null.
        EXPECT_EQ(manager.LastFound(), entry);
        if (!item.group) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->groupName, item.group);
        EXPECT_EQ(entry->fileName, item.file);
    }
}

TEST_F(QCResourceManagerTest, RemountGivesMinus110AndANewFileKeepsTheLoadedEntries) {
    Write("data/a.xml", "<a/>");
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    // Nothing new is in the folder, so the group is left as it is and the answer says so.
    EXPECT_EQ(QOR::MountRepository("data"), QOR::kAlreadyMounted);
    EXPECT_EQ(manager.GroupCount(), 1u);

    pugi::xml_document* document = QOR::GetXml("data a.xml");
    ASSERT_NE(document, nullptr);
    // Added while a document of the same group is in use: the next mount must take in b.xml
    // without replacing the entry of a.xml.
    Write("data/b.xml", "<b/>");
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    // The new file joined the existing group; no second group of the same name was made.
    EXPECT_EQ(manager.GroupCount(), 1u);
    EXPECT_NE(manager.Find("data b.xml"), nullptr);
    // The entry holding the document survives, so its holder can still give it back.
    QS_RESOURCE* entry = manager.FindByData(document);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, QS_RESOURCE::kXmlDocument);
    EXPECT_TRUE(QOR::ReleaseData(document));
    EXPECT_EQ(QOR::MountRepository("missing"), QOR::kFailed);
    fs::create_directories(resources / "empty");
    // An empty folder fails as a group just as a missing one does, whereas an empty Resources
    // folder mounts with 0.
    EXPECT_EQ(QOR::MountRepository("empty"), QOR::kFailed);
}

TEST_F(QCResourceManagerTest, XmlThatDoesNotParseLeavesTheEntryEmpty) {
    Write("bad.xml", "<open><unclosed></open>");
    // The file starts with a UTF-8 byte order mark, which must not keep the XML from parsing.
    Write("good.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?><good/>");
    ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    EXPECT_EQ(QOR::GetXml("bad.xml"), nullptr);
    QS_RESOURCE* bad = manager.Find("bad.xml");
    // The file stays in the table after the failed parse, but its entry holds no half-built
    // document.
    EXPECT_EQ(bad->kind, QS_RESOURCE::kNothing);
    EXPECT_EQ(bad->data, nullptr);
    EXPECT_FALSE(bad->loaded);
    EXPECT_EQ(QOR::GetXml("missing.xml"), nullptr);

    pugi::xml_document* good = QOR::GetXml("good.xml");
    ASSERT_NE(good, nullptr);
    EXPECT_STREQ(good->first_child().name(), "good");
    QS_RESOURCE* entry = manager.Find("good.xml");
    // One GetXml and one Find give a count of 1, so looking an entry up takes no reference.
    EXPECT_EQ(entry->references, 1);
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(QOR::GetXml("good.xml"), good);  // one document shared by its users
    EXPECT_EQ(entry->references, 2);
}

// Reference counting from a table of steps on one XML document.
TEST_F(QCResourceManagerTest, ReferenceCountsFollowAcquireReleaseAndPurge) {
    Write("doc.xml", "<doc/>");
    Write("other.xml", "<other/>");
    ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    enum Step { kAcquire, kRelease, kReleaseUnknown, kPurge };
    // The released count rises with each release that leaves the references at 0 or below, so
    // going from 2 to 1 adds nothing, while 1 to 0 and 0 to -1 each add one. The document stays
    // loaded at 0 until a purge, which also brings -1 back to 0.
    struct {
        Step step;
        int32_t result;  // GetXml: 1 when a document came; Release: the answer; Purge: unused entries
        int32_t references;
        bool loaded;
        int32_t released;
    } steps[] = {
        {kAcquire, 1, 1, true, 0},  {kAcquire, 1, 2, true, 0},  {kPurge, 1, 2, true, 0},
        {kRelease, 0, 1, true, 0},  {kPurge, 1, 1, true, 0},    {kRelease, 1, 0, true, 1},
        {kReleaseUnknown, 0, 0, true, 1},                         {kPurge, 2, 0, false, 1},
        {kAcquire, 1, 1, true, 1},  {kRelease, 1, 0, true, 2},  {kRelease, 1, -1, true, 3},
        {kPurge, 2, 0, false, 3},
    };
    // Kept from one step to the next. The release that leads to -1 still finds its entry, because
    // no purge has dropped the document since the release before it.
    pugi::xml_document* document = nullptr;
    int index = 0;
    for (const auto& item : steps) {
        SCOPED_TRACE(index++);
        switch (item.step) {
            case kAcquire:
                document = QOR::GetXml("doc.xml");
                EXPECT_EQ(document != nullptr, item.result == 1);
                break;
            case kRelease: EXPECT_EQ(QOR::ReleaseData(document), item.result == 1); break;
            case kReleaseUnknown:
                // The address of a local variable is held by no entry, so the release answers
                // false and changes no count, as it does for null.
                EXPECT_FALSE(QOR::ReleaseResource(&index));
                EXPECT_FALSE(QOR::ReleaseResource(nullptr));
                break;
            // other.xml is never acquired and so always counts as unused: the answer is 1 while
            // doc.xml is held and 2 once it is not.
            case kPurge: EXPECT_EQ(QOR::PurgeResources(), item.result); break;
        }
        QS_RESOURCE* entry = manager.Find("doc.xml");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->references, item.references);
        EXPECT_EQ(entry->loaded, item.loaded);
        EXPECT_EQ(manager.ReleasedCount(), item.released);
    }
}

TEST_F(QCResourceManagerTest, UnmountingAGroupInUseKeepsItUntilItsObjectsAreReleased) {
    Write("data/a.xml", "<a/>");
    Write("data/b.xml", "<b/>");
    Write("idle/c.xml", "<c/>");
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    ASSERT_EQ(QOR::MountRepository("idle"), QOR::kSuccess);
    pugi::xml_document* document = QOR::GetXml("data b.xml");
    ASSERT_NE(document, nullptr);

    // Nobody holds anything of this group, so it goes at once, without a purge.
    QOR::UnmountRepository("idle");
    EXPECT_EQ(manager.FindGroup("idle"), nullptr);
    EXPECT_EQ(manager.Find("idle c.xml"), nullptr);

    // One held document keeps the whole group, including a.xml, which was never loaded.
    QOR::UnmountRepository("data");
    ASSERT_NE(manager.FindGroup("data"), nullptr);
    EXPECT_NE(manager.Find("data a.xml"), nullptr);
    EXPECT_EQ(manager.Find("data b.xml")->data, document);
    QOR::PurgeResources();
    EXPECT_NE(manager.FindGroup("data"), nullptr);  // still referenced

    EXPECT_TRUE(QOR::ReleaseData(document));
    // Both files are unused now, hence 2, and the same purge carries out the unmount that was
    // waiting.
    EXPECT_EQ(QOR::PurgeResources(), 2);
    EXPECT_EQ(manager.FindGroup("data"), nullptr);
    EXPECT_EQ(manager.GroupCount(), 0u);
    // Null and a name that was never mounted are accepted without effect.
    QOR::UnmountRepository(nullptr);
    QOR::UnmountRepository("never mounted");
}

TEST_F(QCResourceManagerTest, RemountingAGroupWaitingToUnmountKeepsIt) {
    Write("data/a.xml", "<a/>");
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    pugi::xml_document* document = QOR::GetXml("data a.xml");
    // The document is still held, so the group only waits to be unmounted.
    QOR::UnmountRepository("data");
    // Besides answering that the group is there, mounting it again calls off the waiting unmount.
    EXPECT_EQ(QOR::MountRepository("data"), QOR::kAlreadyMounted);
    QOR::ReleaseData(document);
    // With nothing held, this purge would have removed a group that was still waiting.
    QOR::PurgeResources();
    EXPECT_NE(manager.FindGroup("data"), nullptr);
}

TEST_F(QCResourceManagerTest, UnmountingTheMainTableDeletesLoadedEntriesOnlyOnceReleased) {
    Write("a.xml", "<a/>");
    Write("b.xml", "<b/>");
    ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    pugi::xml_document* document = QOR::GetXml("a.xml");
    // Unlike a group, the main table is emptied entry by entry: b.xml goes at once and only the
    // held a.xml stays. The answer is false while anything is left.
    EXPECT_FALSE(manager.UnmountMain());
    EXPECT_EQ(manager.MainEntryCount(), 1u);
    EXPECT_EQ(manager.Find("b.xml"), nullptr);
    QOR::PurgeResources();
    // A purge does not touch the entry while its document is held.
    EXPECT_EQ(manager.MainEntryCount(), 1u);
    QOR::ReleaseData(document);
    EXPECT_EQ(QOR::PurgeResources(), 1);
    EXPECT_EQ(manager.MainEntryCount(), 0u);
    // The empty name stands for the main table, and unmounting it when it is already empty does no
    // harm.
    QOR::UnmountRepository("");
}

TEST_F(QCResourceManagerTest, ListingsAreSortedByteWiseAndFilteredByModeAndExtension) {
    for (const char* name : {"b.xml", "a.XML", "B.png", "10.lvl", "9.lvl", "noext"}) Write(std::string("list/") + name, "x");
    for (const char* name : {"zeta", "alpha", "Beta"}) fs::create_directories(resources / "list" / name);
    const std::string folder = (resources / "list").string();
    using Names = std::vector<std::string>;
    // Bytes are compared, not numbers or letters: '1' comes before '9', so 10.lvl precedes 9.lvl,
    // and capitals come before small letters, so B.png precedes a.XML.
    EXPECT_EQ(QOR::ListFiles(folder), (Names{"10.lvl", "9.lvl", "B.png", "a.XML", "b.xml", "noext"}));
    Names folders;
    QOR::ListDirectory(folder, folders, QOR::kListFolders, "*");
    EXPECT_EQ(folders, (Names{"Beta", "alpha", "zeta"}));
    Names xml;
    QOR::ListDirectory(folder, xml, QOR::kListFiles, "xml");
    // The extension is matched without regard to case, but the names keep their own spelling.
    EXPECT_EQ(xml, (Names{"a.XML", "b.xml"}));
    Names none;
    // A mode that is neither files nor folders lists nothing, and neither does a missing folder.
    QOR::ListDirectory(folder, none, 2, "*");
    QOR::ListDirectory(folder + "/missing", none, QOR::kListFiles, "*");
    EXPECT_TRUE(none.empty());
    // Appends to what the list holds.
    Names appended{"first"};
    QOR::ListDirectory(folder, appended, QOR::kListFiles, "lvl");
    EXPECT_EQ(appended, (Names{"first", "10.lvl", "9.lvl"}));
}

TEST_F(QCResourceManagerTest, CreateDirectoriesMakesEveryMissingFolderAndReportsWhatItCannot) {
    // None of the three folders exists yet, and the slash at the end does no harm.
    EXPECT_EQ(QOR::CreateDirectories((start / "save/company/product/").string()), QOR::kSuccess);
    EXPECT_TRUE(fs::is_directory(start / "save/company/product"));
    // A relative path starts at the working folder, which is Resources here.
    EXPECT_EQ(QOR::CreateDirectories("relative/made/here"), QOR::kSuccess);
    EXPECT_TRUE(fs::is_directory(resources / "relative/made/here"));
    Write("blocker", "a file in the way");
    EXPECT_EQ(QOR::CreateDirectories((resources / "blocker/below").string()), QOR::kFailed);
    // A file at the very end of the path fails as well, so success means that a folder is there.
    EXPECT_EQ(QOR::CreateDirectories((resources / "blocker").string()), QOR::kFailed);
}

// A backslash is part of a name, in the user's folder as in the company and product: the folders
// made are the folders the saves go to.
TEST_F(QCResourceManagerTest, CreateDirectoriesKeepsABackslashInTheName) {
    // Each doubled backslash is one character in the name. Only the slashes separate folders, so
    // this makes three levels below the start folder.
    const std::string path = (start / "data\\home/Dusk\\QOR/Nono\\gram/").string();
    EXPECT_EQ(QOR::CreateDirectories(path), QOR::kSuccess);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(start / "data")) << "no folder cut at the backslash";
    EXPECT_EQ(QOR::CreateDirectories("back\\slash/here"), QOR::kSuccess);
    EXPECT_TRUE(fs::is_directory(resources / "back\\slash/here"));
    EXPECT_FALSE(fs::exists(resources / "back"));
}

TEST_F(QCResourceManagerTest, UserDataFolderFollowsXdgDataHome) {
    const char* home = std::getenv("HOME");
    // The values are copied at once, because a later setenv may invalidate the pointers getenv
    // gave.
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/home/", 1);
    // The slash at the end is dropped.
    EXPECT_EQ(QOR::GetUserDataFolder(), "/data/home");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // A relative value is ignored, and the folder falls back to .local/share below HOME. An empty
    // value is treated as if it were not set.
    EXPECT_EQ(QOR::GetUserDataFolder(), "/home/player/.local/share");
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(QOR::GetUserDataFolder(), "/home/player/.local/share");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(QOR::GetUserDataFolder(), "/home/player/.local/share");
    ::setenv("HOME", savedHome.c_str(), 1);
    // The pointer only tells whether the variable was set before; its text comes from the copy. If
    // it was not set, it stays removed.
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// The loading worker and the main thread at once: one finds, loads and releases documents while
// the other mounts, unmounts, looks up and purges. Each keeps at it until the other has done its
// share, so the two overlap however the scheduler runs them.
TEST_F(QCResourceManagerTest, TwoThreadsCanUseTheRepositoryAtOnce) {
    constexpr int kRounds = 300;
    constexpr int kTurns = 1000;
    // Each document carries its own number, so the worker can tell a wrong or damaged document
    // from the one it asked for.
    for (int i = 0; i < 20; ++i) Write("data/doc" + std::to_string(i) + ".xml", "<doc index=\"" + std::to_string(i) + "\"/>");
    for (int i = 0; i < 5; ++i) Write("extra" + std::to_string(i) + "/x.xml", "<x/>");
    ASSERT_EQ(QOR::MountRepository("data"), QOR::kSuccess);
    std::atomic<bool> turnsDone{false};
    std::atomic<int> rounds{0};
    // Both threads only count what goes wrong, and the total is checked once after they have
    // joined.
    std::atomic<int> wrong{0};
    std::thread worker([&] {
        // The worker goes on past its 300 rounds until the main thread is done. The main thread
        // waits only for the round count, which the worker raises regardless, so neither can block
        // the other for good.
        while (rounds < kRounds || !turnsDone) {
            for (int i = 0; i < 20; ++i) {
                pugi::xml_document* document = QOR::GetXml("data doc" + std::to_string(i) + ".xml");
                if (!document || document->first_child().attribute("index").as_int() != i) ++wrong;
                QOR::ReleaseData(document);
            }
            ++rounds;
        }
    });
    for (int turn = 0; turn < kTurns || rounds < kRounds; ++turn) {
        // Turns walk through extra0 to extra4 and start again, so every group is mounted anew
        // after having been unmounted.
        const std::string group = "extra" + std::to_string(turn % 5);
        QOR::MountRepository(group.c_str());
        pugi::xml_document* document = QOR::GetXml(group + " x.xml");
        // A bare name is searched through the main table and the groups, while the worker is
        // loading from the group that holds it.
        if (!manager.Find("doc3.xml")) ++wrong;
        // The purge comes while this turn's document is held, so the release on the next line must
        // still find it.
        QOR::PurgeResources();
        if (!document || !QOR::ReleaseData(document)) ++wrong;
        // The document was given back first, so the group is not in use and need not wait for a
        // purge.
        QOR::UnmountRepository(group.c_str());
    }
    turnsDone = true;
    // The join comes before the checks, so the worker can no longer change the counts they read.
    worker.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(rounds, kRounds);
    QOR::PurgeResources();
}
}  // namespace
