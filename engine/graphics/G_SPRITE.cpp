/*
 * Keeps a textured quad whose corners, size, anchor and texture have to agree. Texture changes
 * pass through SetTextureHandle, which builds the quad on first use, takes over the texture's size
 * if none is set and anchors the transform again. The texture pointer doubles as the record of a
 * held reference: a real texture is held, the default one is not. Copies build their own quad and
 * take their own reference, while a transform is cloned or shared depending on who owns it.
 */
#include "engine/graphics/G_SPRITE.h"

#include <cmath>

#include "engine/core/QORParse.h"
#include "engine/core/QS_COLOR.h"
#include "engine/core/QS_RECTf.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QORPictures.h"
#include "engine/graphics/QORQuadLayout.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QS_TEXTURE.h"

G_SPRITE::G_SPRITE() {
    state = kDefaultState;
    indices = QOR::kQuadIndices;
    indexCount = QOR::kQuadIndexCount;
    transform = new QS_TRANSFORM3;
    // Needs the transform already in place, since the anchor is written into it.
    SetTextureHandle(QOR::DefaultTexture());
}

G_SPRITE::G_SPRITE(std::string_view name) : G_SPRITE() {
    textureName = name;
}

G_SPRITE::G_SPRITE(pugi::xml_node node) : G_SPRITE() {
    G_SPRITE::LoadFromXml(node);
}

// The mesh base is built fresh rather than copied, so vertices does not carry over a pointer into
// the source's quad.
G_SPRITE::G_SPRITE(const G_SPRITE& source) : QC_MESH() {
    indices = QOR::kQuadIndices;
    indexCount = QOR::kQuadIndexCount;
    CopyFrom(source);
}

// The held texture and the owned transform go first, because CopyFrom overwrites both pointers.
// Clearing vertices makes it rebuild the quad. Without the self check the source's transform would
// be deleted before it is copied.
G_SPRITE& G_SPRITE::operator=(const G_SPRITE& source) {
    if (&source == this) return *this;
    G_SPRITE::ReleaseTexture();
    if (ownsTransform) delete transform;
    transform = nullptr;
    vertices = nullptr;
    CopyFrom(source);
    return *this;
}

G_SPRITE::~G_SPRITE() {
    G_SPRITE::ReleaseTexture();
    if (ownsTransform) delete transform;
}

void G_SPRITE::CopyFrom(const G_SPRITE& source) {
    if (source.ownsTransform && source.transform) {
        transform = new QS_TRANSFORM3(*source.transform);
        ownsTransform = 1;
    } else {
        // A borrowed transform stays borrowed: neither sprite deletes it, so its owner must
        // outlive both.
        transform = source.transform;
        ownsTransform = 0;
    }
    state = source.state;
    textureName = source.textureName;
    width = source.width;
    height = source.height;
    hotSpot = source.hotSpot;
    texture = nullptr;
    // Size and hot spot must be set by now, as the quad and the anchor are built from them. Vertex
    // colours and texture coordinates start afresh at white and the whole texture.
    SetTextureHandle(QOR::DefaultTexture());
    if (source.HoldsRealTexture()) G_SPRITE::AcquireTexture();
}

bool G_SPRITE::HoldsRealTexture() const {
    return QOR::IsRealTexture(texture);
}

void G_SPRITE::ResetVertices() {
    for (QS_VERTEX& v : quad) {
        v = QS_VERTEX{};
        v.colour = 0xFFFFFFFFu;
    }
    quad[1].u = 1;
    quad[2].u = 1;
    quad[2].v = 1;
    quad[3].v = 1;
    vertices = quad;
    vertexCount = QOR::kQuadVertexCount;
    indices = QOR::kQuadIndices;
    indexCount = QOR::kQuadIndexCount;
    MoveVerticesToSize();
}

void G_SPRITE::MoveVerticesToSize() {
    quad[0].x = 0;
    quad[0].y = 0;
    quad[1].x = width;
    quad[1].y = 0;
    quad[2].x = width;
    quad[2].y = height;
    quad[3].x = 0;
    quad[3].y = height;
}

// Stores the handle without taking or releasing a reference, so a held texture must be released
// before this call.
void G_SPRITE::SetTextureHandle(QS_TEXTURE* handle) {
    texture = handle;
    if (!vertices) ResetVertices();
    // One unset dimension is enough to replace both: a size of 64 by -1 with a 128 by 32 texture
    // becomes 128 by 32. The default texture never sets the size.
    if (QOR::IsRealTexture(handle) && (width == -1.0f || height == -1.0f)) {
        width = static_cast<float>(handle->width);
        height = static_cast<float>(handle->height);
        MoveVerticesToSize();
    }
    SetHotSpot(hotSpot, 0, 0);
}

// The spot is remembered even when there is nothing to anchor yet, and later calls apply it. The
// offset is not remembered: a change of size or texture resets it to 0.
void G_SPRITE::SetHotSpot(int32_t spot, float dx, float dy) {
    if (spot < 0 || spot > 8) return;
    hotSpot = spot;
    if (!transform || !vertices) return;
    const float w = vertices[1].x - vertices[0].x;
    const float h = vertices[3].y - vertices[0].y;
    transform->anchor.x = QOR::kQuadHotSpots[spot].x * w + dx;
    transform->anchor.y = QOR::kQuadHotSpots[spot].y * h + dy;
}

void G_SPRITE::SetSize(float w, float h) {
    width = w;
    height = h;
    // The corners move first because SetHotSpot measures the quad, not width and height.
    MoveVerticesToSize();
    SetHotSpot(hotSpot, 0, 0);
}

void G_SPRITE::MapTexelsToSize() {
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    // A width of 64.7 on a texture 256 wide counts as 64 and gives u = 0.25.
    const float u1 = std::trunc(width) / static_cast<float>(texture->width);
    const float v1 = std::trunc(height) / static_cast<float>(texture->height);
    quad[0].u = 0, quad[0].v = 0;
    quad[1].u = u1, quad[1].v = 0;
    quad[2].u = u1, quad[2].v = v1;
    quad[3].u = 0, quad[3].v = v1;
}

void G_SPRITE::AcquireTexture() {
    // Returning early while a texture is held keeps the sprite at one reference.
    if (HoldsRealTexture() || textureName.empty()) return;
    SetTextureHandle(QOR::AcquireNamedTexture(textureName));
}

void G_SPRITE::ReleaseTexture() {
    if (!HoldsRealTexture()) return;
    QOR::ReleaseHeldTexture(texture);
    texture = QOR::DefaultTexture();
}

void G_SPRITE::SetTextureName(std::string_view name) {
    if (HoldsRealTexture()) {
        // The virtual calls let a derived class refit itself to the new texture, as an animation
        // does with its frame size.
        ReleaseTexture();
        textureName = name;
        AcquireTexture();
    } else {
        textureName = name;
    }
}

// Changes only the name, not the texture held. FILE wins over TEXTURE, and with neither the name
// becomes empty. TRANSFORM is read after POS and so has the last word on what both set.
bool G_SPRITE::LoadFromXml(pugi::xml_node node) {
    if (!node) return false;
    if (pugi::xml_node file = node.child("FILE")) {
        textureName = file.child_value();
    } else {
        textureName = node.attribute("TEXTURE").as_string();
    }
    if (pugi::xml_node spot = node.child("HOT_SPOT")) SetHotSpot(QOR::ParseHotSpot(spot.child_value()), 0, 0);
    if (pugi::xml_node pos = node.child("POS"); pos && transform) {
        QS_VECTOR2 p{transform->position.x, transform->position.y};
        p.Parse(pos.child_value());
        transform->position.x = p.x;
        transform->position.y = p.y;
        transform->position.z = 0;
    }
    if (pugi::xml_node text = node.child("TRANSFORM"); text && transform) transform->Parse(text.child_value());
    if (pugi::xml_node size = node.child("SIZE")) {
        QS_VECTOR2 s{width, height};
        s.Parse(size.child_value());
        SetSize(s.x, s.y);
    }
    if (pugi::xml_node colour = node.child("COLOR")) {
        QS_COLOR c{255, 255, 255, 255};
        c.Parse(colour.child_value());
        QOR::SetVertexColours(quad, 4, c.GetARGB());
    }
    if (pugi::xml_node texel = node.child("TEXEL")) {
        // The rectangle runs from corner 0 to corner 2; the other two corners are put together
        // from its edges.
        QS_RECTf r{quad[0].u, quad[0].v, quad[2].u, quad[2].v};
        r.Parse(texel.child_value());
        quad[0].u = r.x0, quad[0].v = r.y0;
        quad[1].u = r.x1, quad[1].v = r.y0;
        quad[2].u = r.x1, quad[2].v = r.y1;
        quad[3].u = r.x0, quad[3].v = r.y1;
    }
    return true;
}

void G_SPRITE::Draw() {
    if (vertices) QC_MESH::Draw();
}

bool G_SPRITE::IsMouseOver() const {
    if (!transform || !QOR::gMouse) return false;
    QS_TRANSFORM3 world;
    transform->GetWorld(world);
    // The anchor is the distance from the rectangle's corner to the position: position 100, anchor
    // 32 and width 64 cover 68 to 132. A sprite whose size is still -1 contains no point.
    const float left = world.position.x - world.anchor.x;
    const float top = world.position.y - world.anchor.y;
    const float x = static_cast<float>(QOR::gMouse[0]);
    const float y = static_cast<float>(QOR::gMouse[1]);
    return left <= x && x <= left + width && top <= y && y <= top + height;
}
