#pragma once

class QCPropertyMap;
class QCSoundLibrary;
class QCStringTable;
class QCWindowManager;

// What the on-screen controls use of the game: the gameplay settings that name their resources,
// the texts that localise them, the windows they open and the sounds they play. The gameplay
// fills it once; a part left null does nothing (a missing settings map is a missing resource).
struct gcControlServices {
    const QCPropertyMap* settings = nullptr;
    const QCStringTable* strings = nullptr;
    QCWindowManager* windows = nullptr;
    QCSoundLibrary* sounds = nullptr;
};
