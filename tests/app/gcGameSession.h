#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/QCManualClock.h"

class gcCore;
class gcGame;

// The real game in this process on the shipped Resources, headless. The start folder is a
// temporary one whose Resources mirror the shipped ones file by file (symbolic links), so that a
// test can replace or remove a file before the start; the user's data folder (XDG_DATA_HOME) is
// temporary too. The hooks are the game's own; the test steps the loop with a manual clock.
class gcGameSession {
public:
    gcGameSession();
    ~gcGameSession();
    gcGameSession(const gcGameSession&) = delete;
    gcGameSession& operator=(const gcGameSession&) = delete;

    // A file of the mirror, by its path under Resources.
    void WriteResource(const std::string& path, const std::string& text);
    void RemoveResource(const std::string& path);
    // Adds a window description under Resources/data/share/main/windows and to the scene list.
    void AddWindow(const std::string& file, const std::string& description);
    void WriteSaved(const std::string& file, const std::string& text);
    // A settings file of the mirror (game.xml, editions.xml, ...) with the first "param" of the key
    // given the value.
    void SetValue(const std::string& path, const std::string& key, const std::string& value);
    // The shipped edition with its "default_player" switched. A session starts with it on, so that
    // a test plays as the player the first start makes; the shipped game asks for a name instead.
    void SetDefaultPlayer(bool on);
    // The shipped edition naming an advertising network (the stand-in "sponsorpay"), as an
    // edition with offers does: its sidebar keeps the offerwall's button. The network the start
    // makes goes with the session.
    void SetOffers();
    std::string ReadSaved(const std::string& file) const;

    // The game's hooks and the engine's initialisation; the loop runs from now on.
    int32_t Start();
    // Passes of the loop, each moving the clock on by the time.
    void Frames(int count, uint32_t milliseconds = 20);
    // Passes until the loading screen is gone (splashes skipped by a key); false when it never is.
    bool ReachRunning(int maxFrames = 2000);
    // The exit hook, as the loop raises it when it ends.
    void Exit();
    // The exit hook when the game still runs, then a new start in this process on the same
    // folders, as a player starts the game again.
    int32_t Restart();

    gcGame& Game();
    gcCore& Core();

    std::filesystem::path start;
    std::filesystem::path resources;
    std::filesystem::path dataHome;
    std::filesystem::path saveFolder;  // the shipped game.xml's company and product
    // Called in every pass after the game's own draw hook, before the frame is presented.
    std::function<void()> afterDraw;

private:
    std::filesystem::path previous_;
    std::unique_ptr<QCManualClock> clock_;
    std::string scenesAdded_;
    bool started_ = false;
    bool exited_ = false;
    bool offers_ = false;
};
