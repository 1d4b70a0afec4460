#pragma once
#include "engine/core/QCEventDispatcher.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/resources/QCLanguageManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayerManager.h"

class gcGame;

// The game's managers, owned by the application from its creation to its shutdown. Members are
// destroyed in the reverse order of their declaration: the language first, the store list last.
class gcCore {
public:
    gcCore();
    gcCore(const gcCore&) = delete;
    gcCore& operator=(const gcCore&) = delete;
    ~gcCore();

    // STORE SEAM: the store list (QCStoreList) comes first here once the store services land.
    QCStringTable strings;
    QCWindowManager windows{&strings};
    QCPackManager packs;
    QCSoundLibrary sounds;
    QCPlayerManager players;
    QCFontManager fonts;
    // STORE SEAM: the trophy list (QCTrophyList) and the leaderboard map (QCLeaderboardMap).
    gcGame* game = nullptr;  // set at the end of start-up
    QCEventDispatcher dispatcher;
    QCLanguageManager language;
};
