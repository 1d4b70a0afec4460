#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class QCQuad;
class QC_GUI_OBJECT;
struct QS_DELEGATE;
struct QS_TEXTURE;
struct QS_TRANSFORM3;
struct QS_VERTEX;

// Small pieces every widget shares: the state of the input's left button, its callback records,
// and the pictures it draws (textures held by name, sizes, alpha).
namespace QOR {
// The left button's step byte: 1 in the step it went down, 255 in the step it came up, 0 without
// an input state.
uint8_t LeftButtonState();
// Whether the key's step byte says it was released in this step.
bool KeyReleasedThisStep(int32_t code);
// Calls the record, when there is one, with the widget as its argument.
void InvokeWidgetRecord(const QS_DELEGATE* record, QC_GUI_OBJECT* widget);

// The alpha byte of a 0..1 alpha: 255 from 1 up, 0 from 0 down, else rounded.
uint8_t AlphaByte(float alpha);
// Writes the alpha byte into the colour of each vertex.
void SetVerticesAlpha(QS_VERTEX* vertices, int32_t count, float alpha);
void SetQuadAlpha(QCQuad& quad, float alpha);
void SetQuadColour(QCQuad& quad, uint32_t argb);
float QuadWidth(const QCQuad& quad);
float QuadHeight(const QCQuad& quad);
// The quad's corners moved to w x h from its upper left vertex.
void SetQuadSize(QCQuad& quad, float w, float h);
// A picture of the whole texture at its pixel size on the transform (an empty one without a
// texture), with its textured flag.
std::unique_ptr<QCQuad> MakeQuad(QS_TEXTURE* texture, QS_TRANSFORM3* transform);
// Gives the quad the texture and its textured flag.
void GiveQuadTexture(QCQuad& quad, QS_TEXTURE* texture);
// Gives back the quad's texture reference (none for the default texture) and shows the default.
void ReleaseQuadTexture(QCQuad& quad);
}  // namespace QOR
