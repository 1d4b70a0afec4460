/*
 * Ties the core's members together in the constructor body, once all of them exist.
 */
#include "game/app/gcCore.h"

#include "game/app/gcCreateWindow.h"

gcCore::gcCore() {
    gcInstallWindowFactory(windows);
    sounds.playlistEnabled = false;
    sounds.playlistInterval = 1.0f;
    trophies.dispatcher = &dispatcher;
}

gcCore::~gcCore() = default;
