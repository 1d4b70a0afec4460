#pragma once
#include <pugixml.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/QCPropertyMap.h"

class G_SPRITE;
class QCFileLock;
class gcCore;

// The game's process-wide object: the settings of game.xml, the selected edition (the entries of
// editions.xml up to it) and the gameplay settings the edition names, and the core with the
// game's managers. It mounts the data, reads the configuration, keeps the display mode and the
// letterbox bars, the save folder and the saved copy of game.xml. From the start on it holds the
// save folder's lock for the rest of the process: one running copy per save folder.
class gcApplication {
public:
    // Used when game.xml names no usable folder: empty, or a name with "/" or "..".
    static constexpr const char* kDefaultCompany = "DuskQOR";
    static constexpr const char* kDefaultProduct = "Nonogram";
    // In the save folder; locked by the copy of the game that saves there.
    static constexpr const char* kLockFile = "game.lock";
    static constexpr const char* kAnotherCopy =
        "The game cannot start: another copy of the game is running with the same profiles.";

    // The one application, made on first use.
    static gcApplication& Get();
    gcApplication(const gcApplication&) = delete;
    gcApplication& operator=(const gcApplication&) = delete;

    // Empty maps and a new core (after a shutdown, the next start makes the core again).
    void Create();
    // On the main thread inside the engine's initialisation: mounts the data, reads the
    // configuration and makes the game; false refuses the start. A missing required file ends
    // the process with the fatal load message.
    bool Startup();
    // Saves and frees the game, deletes every window, unmounts the data and deletes the core.
    void Shutdown();

    // The user's data folder, company and product, with a trailing "/".
    std::string GetSaveFolder() const;
    // Reads the editions of editions.xml in order into `edition`, each over the ones before it,
    // up to the one whose "type" is `wanted`; false when none is.
    static bool SelectEdition(pugi::xml_node editions, const std::string& wanted, QCPropertyMap& edition);
    bool SaveGameXml() const;
    void ApplyDisplayMode();
    void SetFullscreenSetting(bool fullscreen);
    // The bars beside or above and below the logical screen in stretched fullscreen.
    void DrawLetterbox();
    bool IsMobilePlatform() const;
    // Volume 0 for the groups "music" and "sounds".
    void MuteSound();
    // The current player's volumes, 0.8 without a player.
    void RestoreVolumes();
    // The window manager's sound hook: a sound of the group "sounds" by name.
    void PlayWindowSound(const std::string& soundName);
    // Platform calls (display mode, cursor) are made from the thread that started the game only.
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    QCPropertyMap game;
    QCPropertyMap gameplay;
    QCPropertyMap edition;
    gcCore* core = nullptr;
    // A display-mode change asked for on the loading worker, made by the main thread later.
    std::atomic<bool> displayModePending{false};

private:
    gcApplication();
    ~gcApplication();

    void MountShareFolders();
    void CollectShareFolders(const std::string& path);
    void UnmountShareFolders();
    bool LoadEditions();
    void LoadLanguage();
    bool LoadLetterbox();
    void DeleteLetterbox();
    void LoadSavedSettings();
    // Takes the save folder's lock, or keeps it when this process holds it already (a second
    // start in one process); false, with the message box, when another copy holds it. A folder
    // that cannot be locked is no reason to refuse: its saves fail and say so.
    bool HoldSaveFolder();

    std::thread::id mainThread;
    std::unique_ptr<QCFileLock> saveFolderLock;
};

// The two letterbox sprites of data.xml, from start-up to shutdown.
extern G_SPRITE* gcLetterboxTile;
extern G_SPRITE* gcLetterboxLine;
// Where the bars stand; both clear until the display mode was applied.
extern uint8_t gcLetterboxSides;
extern uint8_t gcLetterboxTopBottom;
// Every file and folder path under "data/share", the deepest first, as they were mounted.
extern std::deque<std::string> gcShareFolders;
