#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/QS_VERTEX.h"
#include "engine/graphics/QC_MESH.h"

struct QS_TEXTURE;

// The picture element of the program: a textured quad with a texture name, a size, a hot spot and
// its own (or a shared) transform. The texture comes from the repository by name when the owner
// acquires it; until then, and whenever it cannot be had, the renderer's default texture is held.
class G_SPRITE : public QC_MESH {
public:
    static constexpr uint32_t kDefaultState = 0x2432;
    static constexpr uint32_t kRepeatU = 0x8000;
    static constexpr uint32_t kRepeatV = 0x10000;

    G_SPRITE();
    // The texture is not acquired yet.
    explicit G_SPRITE(std::string_view textureName);
    explicit G_SPRITE(pugi::xml_node node);
    // A copy shares the source's transform unless the source owns its own, and takes its own
    // reference on the source's texture.
    G_SPRITE(const G_SPRITE& source);
    G_SPRITE& operator=(const G_SPRITE& source);
    virtual ~G_SPRITE();

    // False only for a null node; every item of the description is optional.
    virtual bool LoadFromXml(pugi::xml_node node);
    virtual void AcquireTexture();
    virtual void ReleaseTexture();

    // Releases a held texture, changes the name and acquires the new one; without a held texture
    // only the name changes.
    void SetTextureName(std::string_view name);
    void SetTextureHandle(QS_TEXTURE* handle);
    // Anchors the transform at one of the nine hot spots of the quad plus an offset; values
    // outside 0..8 are ignored.
    void SetHotSpot(int32_t spot, float dx, float dy);
    // Width and height in pixels: the vertices follow and the hot spot is applied again.
    void SetSize(float w, float h);
    // One texel per pixel from the texture's corner.
    void MapTexelsToSize();
    void Draw();
    // Whether the mouse lies within the unrotated, unscaled rectangle (edges inside).
    bool IsMouseOver() const;

    bool HoldsRealTexture() const;

    QS_VERTEX quad[4] = {};  // vertices points here once they exist
    std::string textureName;
    float width = -1.0f;  // -1: take the texture's size when one arrives
    float height = -1.0f;
    int32_t hotSpot = 4;
    uint8_t ownsTransform = 1;

protected:
    // The sprite part of a copy or assignment.
    void CopyFrom(const G_SPRITE& source);
    void MoveVerticesToSize();

private:
    void ResetVertices();
};
