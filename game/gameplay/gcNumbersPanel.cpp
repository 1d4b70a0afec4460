/*
 * Lays out, steps and draws the clue numbers along one side of the board, with one class serving
 * both sides through the "left" flag. Load reads the look and keeps the board's measures, Layout
 * writes a position and a mark copy into each clue it places, and Update and the draw methods then
 * walk those same clues. The clues belong to the clue model and are only pointed to, so "lines"
 * must be set to null when the model is emptied. Numbers appear only after AcquireResources has
 * found the font.
 */
#include "game/gameplay/gcNumbersPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/QORLog.h"
#include "engine/core/QORNumber.h"
#include "engine/core/QORParse.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCFont.h"
#include "engine/graphics/QCFontManager.h"

gcNumbersPanel::gcNumbersPanel(bool leftPanel) : left(leftPanel ? 1 : 0) {}

bool gcNumbersPanel::Load(pugi::xml_node element, int32_t shift, int32_t size, int32_t count, int32_t block) {
    const char* subject = left != 0 ? "numbers: numbersLeft" : "numbers: numbersUp";
    if (!element) {
        QOR::LogError(subject, "the element is missing");
        return false;
    }
    blockShift = shift;
    cellSize = size;
    lineCount = count;
    blockSize = block;
    // Presence is checked for the whole set before any value is read, so a missing attribute
    // leaves the old font, colours and offsets unchanged.
    for (const char* name : {"font", "font_color", "font_cross", "interval", "shift_first"}) {
        if (!element.attribute(name)) {
            QOR::LogError(subject, std::string("the attribute \"") + name + "\" is missing");
            return false;
        }
    }
    fontName = element.attribute("font").value();
    numberColor = QOR::HexStringToInt(element.attribute("font_color").value());
    crossColor = QOR::HexStringToInt(element.attribute("font_cross").value());
    QOR::ParseInt(interval, element.attribute("interval").value());
    QS_VECTOR2 shiftFirst{firstShiftX, firstShiftY};
    shiftFirst.Parse(element.attribute("shift_first").value());
    firstShiftX = shiftFirst.x;
    firstShiftY = shiftFirst.y;
    if (interval < -kMaxOffset || interval > kMaxOffset) {
        QOR::LogError(subject, "\"interval\" must lie within " + std::to_string(kMaxOffset) + " pixels, not " +
                                   std::to_string(interval));
        return false;
    }
    const auto limit = static_cast<float>(kMaxOffset);
    // The test is written as a negated "within", because a NaN fails each comparison and is
    // refused this way.
    if (!(std::abs(firstShiftX) <= limit && std::abs(firstShiftY) <= limit)) {
        QOR::LogError(subject, "\"shift_first\" must lie within " + std::to_string(kMaxOffset) + " pixels");
        return false;
    }
    // A fresh mark, so nothing of an earlier description stays; a mark without an animation
    // element still shows its picture.
    mark = G_ANIMATION();
    mark.LoadFromXml(element);
    return true;
}

void gcNumbersPanel::Layout(std::vector<gcClueModel::Line>* clueLines) {
    lines = clueLines;
    if (lines == nullptr) return;
    mark.AcquireTexture();
    // The smaller count wins, so the loop stays inside the clue lines even if the model holds
    // fewer than the board's measures announce.
    const int32_t count = std::min(lineCount, static_cast<int32_t>(lines->size()));
    // The top panel walks the columns across, the left panel the rows down; along each line the
    // numbers go outwards from the board, last clue first.
    float across = left != 0 ? boardTop + firstShiftY : boardLeft + firstShiftX;
    int32_t position = QOR::FloatToInt32(across);
    for (int32_t i = 0; i < count; ++i) {
        int32_t outward = left != 0 ? QOR::FloatToInt32(boardLeft - firstShiftX) : QOR::FloatToInt32(boardTop - firstShiftY);
        if (blockSize != 0 && i % blockSize == 0) position -= blockShift;
        gcClueModel::Line& line = (*lines)[static_cast<size_t>(i)];
        // Walking backwards puts the last clue nearest the board: clues 3, 1, 2 with an interval
        // of 10 stand at -20, -10 and 0 from the first place.
        for (auto run = line.rbegin(); run != line.rend(); ++run) {
            run->numberX = left != 0 ? outward : position;
            run->numberY = left != 0 ? position : outward;
            run->mark = std::make_unique<G_ANIMATION>(mark);
            // The place is added to the position the mark already has, so an offset from its
            // description stays relative to the number.
            run->mark->transform->position.x += static_cast<float>(run->numberX);
            run->mark->transform->position.y += static_cast<float>(run->numberY);
            outward -= interval;
        }
        position += cellSize;
    }
}

void gcNumbersPanel::Update() {
    if (lines == nullptr) return;
    // The mark of an uncrossed clue is not stepped, so its animation does not run on unseen before
    // the clue is crossed.
    for (gcClueModel::Line& line : *lines)
        for (gcClueRun& run : line)
            if (run.crossed != 0 && run.mark) run.mark->Update();
}

void gcNumbersPanel::DrawNumbers() {
    if (font == nullptr || lines == nullptr) return;
    const int32_t hotSpot = font->alignment;
    // The font is shared through the font manager, so its alignment is changed for this loop only
    // and put back after it.
    font->alignment = 4;
    for (const gcClueModel::Line& line : *lines) {
        for (const gcClueRun& run : line) {
            font->colour = run.crossed != 0 ? crossColor : numberColor;
            font->DrawFormat(static_cast<float>(run.numberX), static_cast<float>(run.numberY), u"%i", run.length);
        }
    }
    font->alignment = hotSpot;
}

void gcNumbersPanel::DrawMarks() {
    if (lines == nullptr) return;
    for (gcClueModel::Line& line : *lines)
        for (gcClueRun& run : line)
            if (run.crossed != 0 && run.mark) run.mark->Draw();
}

void gcNumbersPanel::AcquireResources(const QCFontManager* fonts) {
    font = fonts != nullptr ? fonts->Find(fontName) : nullptr;
    if (lines == nullptr) return;
    mark.AcquireTexture();
    for (gcClueModel::Line& line : *lines)
        for (gcClueRun& run : line)
            if (run.mark) run.mark->AcquireTexture();
}

void gcNumbersPanel::ReleaseResources() {
    // The panel's own mark is released before the test for clues, since it can hold a texture when
    // no lines are attached.
    mark.ReleaseTexture();
    if (lines == nullptr) return;
    for (gcClueModel::Line& line : *lines)
        for (gcClueRun& run : line)
            if (run.mark) run.mark->ReleaseTexture();
}
