#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/QS_TRANSFORM3.h"

struct QS_DELEGATE;
struct QS_TEXTURE;
class QCWindow;

// What a widget reports: its id and the code of the event it raised. A handler that reports an
// event returns a pointer to its own pair; one that reports nothing returns null.
struct QS_GUI_ANSWER {
    int32_t id = 0;
    int32_t eventCode = 0;  // 0 = none yet
};

// The node of every widget tree: it owns its children and its four callback records, carries an
// id, a transform (parent of the children's transforms), visibility, enabled and focus flags and
// an alpha, and answers update, draw and the mouse events through its virtual operations.
class QC_GUI_OBJECT {
public:
    // Event codes of answers.
    static constexpr int32_t kHoverEnter = 3;
    static constexpr int32_t kHoverLeave = 4;
    static constexpr int32_t kPress = 7;
    static constexpr int32_t kClick = 8;
    static constexpr int32_t kDrag = 9;
    static constexpr int32_t kValueChanged = 10;

    explicit QC_GUI_OBJECT(int32_t id);
    QC_GUI_OBJECT(const QC_GUI_OBJECT&) = delete;
    QC_GUI_OBJECT& operator=(const QC_GUI_OBJECT&) = delete;
    // Deletes every child (first to last) and the four callback records.
    virtual ~QC_GUI_OBJECT();

    virtual QS_GUI_ANSWER* Update();
    // Widgets that draw do nothing while their visible flag is clear.
    virtual void Draw();
    virtual QS_GUI_ANSWER* OnMouseUp();
    virtual QS_GUI_ANSWER* OnMouseDown();
    virtual QS_GUI_ANSWER* OnMouseMove();
    virtual double GetWidth();
    virtual double GetHeight();
    virtual QS_TEXTURE* GetTexture();
    virtual void SetPosition(float x, float y, float z);
    virtual void SetSize(int32_t width, int32_t height);
    // Stores the flag and passes it on to every child through this same operation.
    virtual void SetEnabled(uint8_t flag);
    virtual void AcquireResources();
    virtual void ReleaseResources();
    // A widget's pictures follow the alpha; the alpha field is written by SetAlphaTree.
    virtual void SetAlpha(float value);

    // Makes the child's parent and owner this object's, hangs its transform under this one and
    // appends it; the child is owned from then on.
    void Attach(QC_GUI_OBJECT* child);

    // Route one event through the subtree: children first, in order, the first answer wins; a
    // press or click answered below moves the focus flag onto this branch. Disabled subtrees
    // answer null.
    QS_GUI_ANSWER* DispatchMouseDown();
    QS_GUI_ANSWER* DispatchMouseUp();
    QS_GUI_ANSWER* DispatchMouseMove();
    QS_GUI_ANSWER* DispatchUpdate();

    // Draws this object under its children; a hidden object hides its subtree.
    void DrawTree();
    void SetVisible(uint8_t flag);
    void SetFocus(uint8_t flag);
    // Stores the alpha everywhere below, children before their parent, and lets each apply it.
    void SetAlphaTree(float value);
    // The first descendant (not this object) with the id; null when none.
    QC_GUI_OBJECT* FindById(int32_t id);
    void AcquireTree();
    void ReleaseTree();

    int32_t GetId() const { return answer.id; }

    QS_GUI_ANSWER answer;
    QCWindow* owner = nullptr;
    QC_GUI_OBJECT* parent = nullptr;
    std::vector<QC_GUI_OBJECT*> children;
    QS_DELEGATE* onHoverEnter = nullptr;
    QS_DELEGATE* onHoverLeave = nullptr;
    QS_DELEGATE* onPress = nullptr;
    QS_DELEGATE* onRelease = nullptr;
    int32_t typeCode = 0;
    uint8_t visible = 1;
    uint8_t enabled = 1;
    uint8_t focus = 0;
    QS_TRANSFORM3 transform;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    float alpha = 1.0f;

protected:
    // Records the event code and returns the answer pair.
    QS_GUI_ANSWER* Report(int32_t eventCode);

private:
    enum class Event { MouseDown, MouseUp, MouseMove, Update };
    QS_GUI_ANSWER* Dispatch(Event event);
};
