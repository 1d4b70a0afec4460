#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/QCXmlHandle.h"

class QC_GUI_OBJECT;
class QCInput;
struct QS_TEXTURE;
class QCRecordingDevice;
class QCRenderer;
class QCResourceManager;

// The smallest engine a loader needs inside a fuzz target, made once per process: a temporary
// start folder whose Resources/ shows the shipped content (linked, never written) beside folders
// of the target's own, a repository with all of it mounted, a renderer on the recording device
// (pictures decode, nothing is drawn) and the input state with its mouse. The temporary folder
// becomes the current directory, so paths given to libFuzzer must be absolute.
class QCFuzzStage {
public:
    QCFuzzStage();
    // With the named folders of tests/fixtures copied to folders of the same names, then all of it
    // mounted.
    explicit QCFuzzStage(std::initializer_list<const char*> fixtureGroups);
    ~QCFuzzStage();
    QCFuzzStage(const QCFuzzStage&) = delete;
    QCFuzzStage& operator=(const QCFuzzStage&) = delete;

    // Copies a file of the source tree (a path under the repository root) to Resources/path.
    void Copy(const std::string& source, const std::string& path);
    // Copies the files directly inside a folder of the source tree into Resources/path.
    void CopyFiles(const std::string& sourceFolder, const std::string& path);
    // Writes the bytes as Resources/path, its folders made as needed.
    void Write(const std::string& path, const uint8_t* data, size_t size);
    // Whether the repository would read the file of the group (as it names them) as XML. A
    // target checks this first where the loader ends the game on a file it cannot read.
    bool ReadsAsXml(const std::string& group, const std::string& file) const;
    // Every folder under Resources/ that holds files becomes a group of the repository, and the
    // files of Resources/ itself its main table. The shipped fonts and GUI pictures stay loaded
    // from then on, as a running game keeps them: labels and buttons name them, and reading them
    // again for every input would cost most of its time.
    void MountAll();

    // The state every input starts from: both random generators seeded, the frame time, no keys
    // down, the mouse in the middle, the device's records emptied.
    void BeginInput();
    // Frees what nobody holds any more, so that the next input reads its files again.
    void EndInput();
    // One input of a target that reads XML, between BeginInput and EndInput; only input that
    // parses reaches the reading.
    template <typename Read>
    void ReadXml(const uint8_t* data, size_t size, Read&& read);
    // One frame through the renderer around the drawing.
    template <typename Draw>
    void DrawFrame(Draw&& draw) {
        BeginFrame();
        draw();
        EndFrame();
    }
    // The mouse at a point of the logical screen, with button 1 going down or up in this step.
    void MoveMouse(float x, float y);
    void PressButton();
    void ReleaseButton();
    // The input state's next step: releases end, held keys count on.
    void AgeKeys();

    std::filesystem::path resources;

private:
    void BeginFrame();
    void EndFrame();

    std::filesystem::path start;
    std::filesystem::path previous;
    std::unique_ptr<QCResourceManager> repository;
    std::unique_ptr<QCRenderer> renderer;
    QCRecordingDevice* device = nullptr;
    std::unique_ptr<QCInput> input;
    std::vector<QCXmlHandle> keptDocuments;
    std::vector<QS_TEXTURE*> keptPictures;
};

namespace QOR::Fuzz {
// Parses the input as the repository parses a file; false when it is no XML.
bool ParseXml(pugi::xml_document& document, const uint8_t* data, size_t size);

// The first `limit` elements of the document, depth first: a target that reads descriptions
// tries each one, so that whole shipped files serve as its seeds.
std::vector<pugi::xml_node> Elements(const pugi::xml_document& document, size_t limit);

struct Point {
    float x;
    float y;
};
// Where the first `limit` widgets of the tree (depth first, the root not counted) stand on the
// screen: the places a player would click.
std::vector<Point> WidgetPoints(QC_GUI_OBJECT* root, size_t limit);
}  // namespace QOR::Fuzz

template <typename Read>
void QCFuzzStage::ReadXml(const uint8_t* data, size_t size, Read&& read) {
    BeginInput();
    pugi::xml_document document;
    if (QOR::Fuzz::ParseXml(document, data, size)) read(document);
    EndInput();
}
