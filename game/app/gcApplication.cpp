/*
 * Reads the game's configuration, guards the save folder and sets up the display, its letterbox
 * bars and the sound volumes. The loading steps build on each other: the `game` map must be filled
 * first, because it names the save folder, the edition and the language, and the saved fullscreen
 * value must be read before ApplyDisplayMode uses it. The letterbox sprites, their side flags and
 * the list of share folders are globals that live from one start to the shutdown. The core is null
 * after a shutdown, so the sound methods test it before use.
 */
#include "game/app/gcApplication.h"

#include <pugixml.hpp>

#include <vector>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCFileLock.h"
#include "engine/platform/QORFatalLoadError.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/platform/QORMessageBox.h"
#include "engine/platform/QORSaveFile.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/resources/QORZipPack.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "engine/services/QORXmlFile.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcCore.h"

G_SPRITE* gcLetterboxTile = nullptr;
G_SPRITE* gcLetterboxLine = nullptr;
// ApplyDisplayMode clears both flags and then sets exactly one of them, so the bars stand either
// at the sides or above and below.
uint8_t gcLetterboxSides = 0;
uint8_t gcLetterboxTopBottom = 0;
std::deque<std::string> gcShareFolders;

namespace {
constexpr const char* kEditions = "data/share/main/other editions.xml";
constexpr const char* kData = "data data.xml";
constexpr const char* kSavedSettings = "game.xml";
constexpr float kMutedVolume = 0.0f;
constexpr float kVolumeWithoutPlayer = 0.8f;

// A folder name from the configuration that stays one folder: nothing empty, no separator, no
// way up.
std::string FolderName(const std::string& configured, const char* fallback) {
    // The search for ".." covers the whole name: "Game..2" takes the fallback just as ".." does,
    // while "My Game" is kept.
    if (configured.empty() || configured.find('/') != std::string::npos ||
        configured.find("..") != std::string::npos)
        return fallback;
    return configured;
}

std::string InResources(const std::string& path) { return QOR::AppPaths().resourcesFolder + path; }

// The caller owns the new sprite; DeleteLetterbox frees the two that LoadLetterbox stores.
G_SPRITE* LoadBarSprite(pugi::xml_node element) {
    G_SPRITE* sprite = new G_SPRITE(element);
    sprite->state |= G_SPRITE::kRepeatU | G_SPRITE::kRepeatV;
    sprite->AcquireTexture();
    return sprite;
}

// Size, mapping and hot spot are set anew for each bar, because one sprite draws both sides and
// keeps the values of its last use.
void DrawBar(G_SPRITE& sprite, float width, float height, int32_t hotSpot, float x, float y) {
    sprite.SetSize(width, height);
    sprite.MapTexelsToSize();
    sprite.SetHotSpot(hotSpot, 0.0f, 0.0f);
    sprite.DrawAt(x, y, 0.0f, 1.0f, 1.0f);
}

// A sprite without a texture measures 0, which gives a line of no thickness instead of a null
// access.
float TextureWidth(const G_SPRITE& sprite) { return sprite.texture ? static_cast<float>(sprite.texture->width) : 0.0f; }
float TextureHeight(const G_SPRITE& sprite) { return sprite.texture ? static_cast<float>(sprite.texture->height) : 0.0f; }
}  // namespace

gcApplication& gcApplication::Get() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together.
    static gcApplication application;
    return application;
}

// Records the thread of the first use; Startup overwrites it with the thread that really starts
// the game.
gcApplication::gcApplication() : mainThread(std::this_thread::get_id()) { Create(); }

// Only the maps and the lock go with the process; the core is the shutdown's to delete.
gcApplication::~gcApplication() = default;

void gcApplication::Create() {
    game = QCPropertyMap();
    gameplay = QCPropertyMap();
    edition = QCPropertyMap();
    // The core must be null here, or the old one would leak. The constructor and Startup both keep
    // to this.
    core = new gcCore;
    core->windows.soundHook = QCWindow::SoundHook::Of<&gcApplication::PlayWindowSound>(this);
}

// Nulling the pointers makes a second call harmless and lets DrawLetterbox see that there is
// nothing to draw.
void gcApplication::DeleteLetterbox() {
    delete gcLetterboxTile;
    gcLetterboxTile = nullptr;
    delete gcLetterboxLine;
    gcLetterboxLine = nullptr;
}

void gcApplication::MountShareFolders() {
    // The list outlives a shutdown, so a second start would otherwise mount the old paths again.
    gcShareFolders.clear();
    CollectShareFolders("data/share");
    for (const std::string& path : gcShareFolders) {
        // Every path is collected, but only folders and zip packs hold anything to mount.
        const std::string full = InResources(path);
        if (QOR::IsFolder(full) || QOR::GetArchiveType(full) == QOR::kZipArchive) QOR::MountRepository(path.c_str());
    }
}

void gcApplication::CollectShareFolders(const std::string& path) {
    std::vector<std::string> names;
    QOR::ListFolder(InResources(path), false, names);
    QOR::ListFolder(InResources(path), true, names);
    std::vector<std::string> collected;
    collected.reserve(names.size());
    for (const std::string& name : names) {
        collected.push_back(path + "/" + name);
        // The reference stays valid during the recursion, because the nested call fills its own
        // vectors and `collected` grows only after it returns.
        CollectShareFolders(collected.back());
    }
    // Appended after the nested calls, so contents come before their folder: for "data/share/a/b"
    // the list holds "data/share/a/b" first and "data/share/a" after it.
    gcShareFolders.insert(gcShareFolders.end(), collected.begin(), collected.end());
}

void gcApplication::UnmountShareFolders() {
    for (const std::string& path : gcShareFolders) QOR::UnmountRepository(path.c_str());
}

bool gcApplication::SelectEdition(pugi::xml_node editions, const std::string& wanted, QCPropertyMap& edition) {
    // With the entries "basic", "free" and "full" and "free" wanted, "basic" and "free" are merged
    // and "full" is never read. When nothing matches, the map holds all entries merged.
    for (pugi::xml_node child : editions.children()) {
        if (child.type() != pugi::node_element) continue;
        // Each edition keeps what the editions before it set and overrides its own keys.
        edition.LoadXml(child);
        if (edition.GetString("type") == wanted) return true;
    }
    return false;
}

bool gcApplication::LoadEditions() {
    const std::string wanted = game.GetString("edition");
    const bool found = SelectEdition(QCXmlHandle::Required(kEditions).Root(), wanted, edition);
    if (!found) QOR::LogError("game.xml", "names the edition \"" + wanted + "\", which " + kEditions + " does not hold; the game does not start");

    // The edition names this file, so it can be read only after SelectEdition has filled the map.
    gameplay.LoadXml(QCXmlHandle::Required(edition.GetString("gameplay"), "edition.gameplay").Root());
    return found;
}

void gcApplication::LoadLanguage() {
    QCLanguageManager& language = core->language;
    language.Unmount();
    language.baseFolder = "data/";
    language.productIdentifier = game.GetString("product");
    language.defaultLanguage = game.GetString("lang");
    language.fallbackLanguage = language.defaultLanguage;
    pugi::xml_document* strings = language.Select("");
    // The fatal error ends the process, so the dereference below is reached only with a document.
    if (!strings) QOR::FatalLoadError("strings.xml");
    // The columns must be set before LoadDocument, which reads the table by them.
    core->strings.keyColumn = 1;
    core->strings.textColumn = 2;
    core->strings.LoadDocument(*strings);
}

bool gcApplication::LoadLetterbox() {
    const QCXmlHandle data(kData);
    if (!data) {
        QOR::LogError(kData, "is missing or cannot be read; the game does not start");
        return false;
    }
    const pugi::xml_node ear = data.Root().child("ear");
    // Done only after the file was read, so a failed read leaves the earlier sprites in place.
    DeleteLetterbox();
    gcLetterboxTile = LoadBarSprite(ear.child("ear_tile"));
    gcLetterboxLine = LoadBarSprite(ear.child("ear_line"));
    return true;
}

bool gcApplication::HoldSaveFolder() {
    const std::string folder = GetSaveFolder();
    const std::string lockPath = folder + kLockFile;
    // The path is compared as well: if game.xml now leads to another folder, the old lock does not
    // count and the new folder is locked.
    if (saveFolderLock && saveFolderLock->IsHeld() && saveFolderLock->GetPath() == lockPath) return true;
    // The folder has to exist before a lock file can be made in it.
    QOR::CreateDirectories(folder);
    auto lock = std::make_unique<QCFileLock>(lockPath);
    if (lock->GetState() == QCFileLock::State::kTaken) {
        QOR::LogError(lockPath, "is held by another copy of the game");
        QOR::ShowMessageBox(QOR::MessageKind::Error, "Error", kAnotherCopy);
        return false;
    }
    // Only the holder saves here, so every temporary file nobody writes is a killed save's.
    if (lock->IsHeld())
        for (const char* file : {QCPlayerManager::kFileName, kSavedSettings}) QOR::RemoveStaleTemporaries(folder + file);
    // The earlier lock is given up only here, once the new one has passed the test; a refusal
    // above leaves it untouched.
    saveFolderLock = std::move(lock);
    return true;
}

void gcApplication::LoadSavedSettings() {
    const std::string path = GetSaveFolder() + kSavedSettings;
    // A first start has no saved copy, which is normal and logs nothing.
    if (!QOR::IsFile(path)) return;
    pugi::xml_document saved;
    if (!saved.load_file(path.c_str())) {
        QOR::LogWarning(path, "cannot be read; the shipped settings stay");
        return;
    }
    QCPropertyMap settings;
    settings.LoadXml(saved.first_child());
    // SaveGameXml writes the whole map, but only this key is taken back. The edition, product and
    // language therefore keep following the shipped game.xml, even when an older saved copy says
    // otherwise.
    if (const QCProperty* fullscreen = settings.Find("fullscreen")) game.SetString("fullscreen", fullscreen->text);
}

std::string gcApplication::GetSaveFolder() const {
    // Each name falls back on its own: an empty company with the product "Puzzle" gives the
    // default company's folder with "Puzzle/" in it.
    return QOR::GetUserDataFolder() + "/" + FolderName(game.GetString("company"), kDefaultCompany) + "/" +
           FolderName(game.GetString("product"), kDefaultProduct) + "/";
}

bool gcApplication::SaveGameXml() const {
    const std::string folder = GetSaveFolder();
    if (QOR::CreateDirectories(folder) != 1) return false;
    pugi::xml_document document;
    game.SaveXml(document.append_child("game"));
    return QOR::SaveXmlDocument(document, folder + kSavedSettings);
}

void gcApplication::ApplyDisplayMode() {
    // Asked for on the loading worker (a player selected while loading): the main thread makes
    // the change at the first frame.
    if (!OnMainThread()) {
        displayModePending = true;
        return;
    }
    // Cleared before the work, so a request that the worker makes meanwhile sets it again and is
    // not lost.
    displayModePending = false;
    QS_APP_SETTINGS& settings = *QOR::gSettings;
    // One short side is enough: a 1280x720 desktop is forced to fullscreen because 720 is below
    // 768. The setting itself changes, so SaveGameXml stores it too.
    if (settings.desktopWidth < 1024 || settings.desktopHeight < 768) game.SetBool("fullscreen", true);
    QOR::SetFullscreen(game.GetInt("fullscreen") != 0);
    // Read after the switch, so the layout follows the size of the new mode.
    QOR::gLayoutWidth = settings.width;
    QOR::gLayoutHeight = settings.height;
    const float desktopWidth = static_cast<float>(settings.desktopWidth);
    const float desktopHeight = static_cast<float>(settings.desktopHeight);
    // Guards the division, and a height of 0 is caught as a ratio of 0; the bars then keep their
    // earlier sides.
    if (desktopWidth <= 0.0f || desktopHeight / desktopWidth == 0.0f) return;
    gcLetterboxSides = 0;
    gcLetterboxTopBottom = 0;
    // Compares the scale each axis would allow. At 1920x1080 that is 1.41 against 1.88, so the
    // bars go to the sides; at 1280x1024 it is 1.33 against 1.25, so they go above and below. An
    // exact 4:3 desktop takes the sides, where the tile width comes out as 0.
    if (desktopHeight / 768.0f > desktopWidth / 1024.0f)
        gcLetterboxTopBottom = 1;
    else
        gcLetterboxSides = 1;
}

// Changes only the setting; the screen follows at the next ApplyDisplayMode.
void gcApplication::SetFullscreenSetting(bool fullscreen) { game.SetBool("fullscreen", fullscreen); }

void gcApplication::DrawLetterbox() {
    if (!gcLetterboxTile || !gcLetterboxLine) return;
    // A mobile platform gets its bars whatever the setting says.
    if (game.GetInt("fullscreen") == 0 && !IsMobilePlatform()) return;
    const int32_t desktopWidth = QOR::gSettings->desktopWidth;
    const int32_t desktopHeight = QOR::gSettings->desktopHeight;
    if (desktopWidth <= 0 || desktopHeight <= 0) return;
    G_SPRITE& tile = *gcLetterboxTile;
    G_SPRITE& line = *gcLetterboxLine;
    if (gcLetterboxSides) {
        const int32_t stretchedWidth = static_cast<int32_t>(static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight) * 768.0f);
        // Integer steps: 1920x1080 stretches to a width of 1365, (1365 - 1024) / 2 is 170, and
        // three times that makes a tile 510 wide, well past the visible edge.
        const float tileWidth = static_cast<float>((stretchedWidth - 1024) / 2 * 3);
        const float lineWidth = TextureWidth(line);
        DrawBar(tile, tileWidth, 768.0f, 0, 1024.0f, 0.0f);
        DrawBar(tile, tileWidth, 768.0f, 2, 0.0f, 0.0f);
        DrawBar(line, lineWidth, 768.0f, 0, 1024.0f, 0.0f);
        DrawBar(line, lineWidth, 768.0f, 2, 0.0f, 0.0f);
    } else if (gcLetterboxTopBottom) {
        // A 1280x1024 desktop gives (1024 - 768) / 2 = 128.
        const float tileHeight = static_cast<float>((desktopHeight - 768) / 2);
        const float lineHeight = TextureHeight(line);
        DrawBar(tile, 1024.0f, tileHeight, 0, 0.0f, 768.0f);
        DrawBar(tile, 1024.0f, tileHeight, 6, 0.0f, 0.0f);
        DrawBar(line, static_cast<float>(desktopWidth), lineHeight, 0, 0.0f, 768.0f);
        DrawBar(line, static_cast<float>(desktopWidth), lineHeight, 6, 0.0f, 0.0f);
    }
}

bool gcApplication::IsMobilePlatform() const {
    // Any result other than 0 or 1 counts as mobile.
    const int32_t platform = QOR::ParsePlatform(edition.GetString("platform"));
    return platform != 0 && platform != 1;
}

void gcApplication::MuteSound() {
    if (!core) return;
    for (const char* name : {"music", "sounds"})
        if (QCSoundGroup* group = core->sounds.FindGroup(name)) group->SetVolume(kMutedVolume);
}

void gcApplication::RestoreVolumes() {
    if (!core) return;
    // The volumes are read from the player again, so MuteSound has no need to remember what it
    // replaced.
    const QCPlayer* player = core->players.current;
    if (QCSoundGroup* music = core->sounds.FindGroup("music"))
        music->SetVolume(player ? player->musicVolume : kVolumeWithoutPlayer);
    if (QCSoundGroup* sounds = core->sounds.FindGroup("sounds"))
        sounds->SetVolume(player ? player->soundVolume : kVolumeWithoutPlayer);
}

void gcApplication::PlayWindowSound(const std::string& soundName) {
    if (core && !soundName.empty()) core->sounds.PlaySound(soundName);
}
