#pragma once
#include <cstdint>

#include "engine/core/QS_MATRIX.h"

// The OpenGL device's shaders: one program for meshes and one for point sprites, built from one
// source, so that neither pays for the other's texture coordinates in every pixel. The values of
// the uniforms are kept here and given to whichever program is in use. Needs the context current.
class QCGLPrograms {
public:
    // Builds both and uses the mesh program; false (and nothing kept) when one does not build.
    bool Build();
    // Deletes both; the context must still be there.
    void Release();
    void UsePointSprites(bool sprites);
    void SetTransform(const QS_MATRIX& transform);
    void SetLighting(bool lighting);

private:
    struct Program {
        uint32_t name = 0;
        int32_t transform = -1;
        int32_t lighting = -1;
    };
    static bool BuildOne(Program& program, bool sprites);
    // Gives the program in use every value.
    void Upload();

    Program programs[2];  // meshes, point sprites
    int current = 0;
    QS_MATRIX transform{};
    bool lighting = false;
};
