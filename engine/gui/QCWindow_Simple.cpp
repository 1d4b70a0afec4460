/*
 * Gives the window an empty button handler, so presses are ignored.
 */
#include "engine/gui/QCWindow_Simple.h"

QCWindow_Simple::~QCWindow_Simple() = default;

void QCWindow_Simple::OnButton(int32_t) {}
