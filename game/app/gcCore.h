#pragma once
#include "engine/core/QCEventDispatcher.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/resources/QCLanguageManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCLeaderboardMap.h"
#include "engine/services/QCPlayerManager.h"
#include "engine/services/QCStoreList.h"
#include "engine/services/QCTrophyList.h"

class gcGame;

// The game's managers, owned by the application from its creation to its shutdown. Members are
// destroyed in the reverse order of their declaration: the language first, the store list last.
class gcCore {
public:
    gcCore();
    gcCore(const gcCore&) = delete;
    gcCore& operator=(const gcCore&) = delete;
    ~gcCore();

    QCStoreList store;
    QCStringTable strings;
    QCWindowManager windows{&strings};
    QCPackManager packs;
    QCSoundLibrary sounds;
    QCPlayerManager players;
    QCFontManager fonts;
    QCTrophyList trophies;  // announces achieved trophies through the dispatcher
    QCLeaderboardMap leaderboards;
    gcGame* game = nullptr;  // set at the end of start-up
    QCEventDispatcher dispatcher;
    QCLanguageManager language;
};
