#pragma once
// The base of everything on stage: a tree of reference-counted nodes with a transform, colour, opacity,
// lifecycle hooks, actions, timers and event listeners.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {

class Action;
class Renderer;

/// A node of the scene tree. Children are kept sorted by (local z, order of arrival) and drawn in that order.
class Node : public Ref {
public:
    /// A plain node: anchor (0,0), no content.
    static Node* create();
    /// Releases what it holds.
    ~Node() override;

    /// Second construction step; subclasses call the base first. Returns false to make create() fail.
    virtual bool init();

    // --- Tree ---------------------------------------------------------------------------------------------

    /// Adds child with the z and tag it already has (see the three-argument form).
    virtual void addChild(Node* child);
    /// Adds child with the given z and the tag it already has.
    virtual void addChild(Node* child, int localZOrder);
    /// Adds child after every sibling of equal z; a running parent makes the child enter the stage at once.
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// The first direct child with this tag, or null.
    virtual Node* getChildByTag(int tag) const;
    /// The direct children in drawing order.
    const Vector<Node*>& getChildren() const { return m_children; }
    /// Number of direct children.
    size_t getChildrenCount() const { return m_children.size(); }
    /// The parent, or null.
    Node* getParent() const { return m_parent; }
    /// Removes this node from its parent (nothing when it has none); cleanup stops its actions, timers, listeners.
    virtual void removeFromParent(bool cleanup = true);
    /// Removes a direct child; the child may be destroyed at once.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first direct child with this tag.
    virtual void removeChildByTag(int tag, bool cleanup = true);
    /// Removes every child.
    virtual void removeAllChildren(bool cleanup = true);
    /// Moves this node among its siblings: sorted by z, after the siblings of equal z.
    virtual void setLocalZOrder(int z);
    /// The z among siblings.
    int getLocalZOrder() const { return m_localZOrder; }
    /// Sets the tag (default 0).
    void setTag(int tag) { m_tag = tag; }
    /// The tag.
    int getTag() const { return m_tag; }

    // --- Geometry -----------------------------------------------------------------------------------------

    /// Sets where the anchor lies in the parent's space.
    virtual void setPosition(const Vec2& position);
    /// Sets where the anchor lies in the parent's space.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Sets the x of the position.
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    /// Sets the y of the position.
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    /// The position in the parent's space.
    const Vec2& getPosition() const { return m_position; }
    /// The x of the position.
    float getPositionX() const { return m_position.x; }
    /// The y of the position.
    float getPositionY() const { return m_position.y; }
    /// Sets the anchor, normalised to the content size; the position stays, so the drawing moves.
    virtual void setAnchorPoint(const Vec2& anchor);
    /// The normalised anchor.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// The anchor in local points.
    Vec2 getAnchorPointInPoints() const;
    /// When on, the position places the bottom-left corner (layers); rotation and scale still pivot on the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    /// Whether the position places the bottom-left corner.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    /// Sets the size of the local content box (0,0)-(w,h).
    virtual void setContentSize(const Size& size);
    /// The size of the local content box.
    const Size& getContentSize() const { return m_contentSize; }
    /// Sets both scales.
    virtual void setScale(float scale);
    /// Sets the horizontal and vertical scales.
    virtual void setScale(float scaleX, float scaleY);
    /// Sets the horizontal scale.
    virtual void setScaleX(float scaleX);
    /// Sets the vertical scale.
    virtual void setScaleY(float scaleY);
    /// The horizontal scale (the scale when both are equal).
    float getScale() const { return m_scaleX; }
    /// The horizontal scale.
    float getScaleX() const { return m_scaleX; }
    /// The vertical scale.
    float getScaleY() const { return m_scaleY; }
    /// Sets the rotation in degrees, clockwise, about the anchor.
    virtual void setRotation(float degrees);
    /// The rotation in degrees, clockwise.
    float getRotation() const { return m_rotation; }
    /// Mirrors the node's own image (sprites); nothing in a plain node.
    virtual void setFlippedX(bool flipped);
    /// Whether the node's own image is mirrored; always false in a plain node.
    virtual bool isFlippedX() const;

    /// This node's local space to its parent's space.
    AffineTransform getNodeToParentTransform() const;
    /// The parent's space to this node's local space.
    AffineTransform getParentToNodeTransform() const;
    /// This node's local space to the space of its root (the scene: design space).
    AffineTransform getNodeToWorldTransform() const;
    /// The root's space to this node's local space.
    AffineTransform getWorldToNodeTransform() const;
    /// A local point (origin at the bottom-left of the content box) in the root's space.
    Vec2 convertToWorldSpace(const Vec2& localPoint) const;
    /// A point of the root's space in this node's local space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// The box around the transformed content rect, in the parent's space (rotation and scale included).
    Rect getBoundingBox() const;

    // --- Look ---------------------------------------------------------------------------------------------

    /// Shows or hides this node and its subtree (hidden nodes are not drawn).
    virtual void setVisible(bool visible);
    /// Whether this node itself is visible (ancestors not considered).
    bool isVisible() const { return m_visible; }
    /// Sets the node's own opacity (0..255).
    virtual void setOpacity(uint8_t opacity);
    /// The node's own opacity.
    uint8_t getOpacity() const { return m_opacity; }
    /// The opacity to draw with: the own opacity times the displayed opacity of a cascading parent.
    uint8_t getDisplayedOpacity() const;
    /// When on, this node's displayed opacity multiplies into its children's (off by default).
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    /// Whether this node's opacity cascades to its children.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    /// Sets the tint that multiplies the node's own pixels.
    virtual void setColor(const Color3B& color);
    /// The node's own tint.
    const Color3B& getColor() const { return m_color; }
    /// The tint to draw with: the own tint times the displayed tint of a colour-cascading parent.
    Color3B getDisplayedColor() const;
    /// When on, this node's displayed tint multiplies into its children's (off by default).
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    /// Whether this node's tint cascades to its children.
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- Drawing ------------------------------------------------------------------------------------------

    /// Draws the subtree: nothing when hidden; else children with z < 0, then draw(), then children with z >= 0.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToDesign);
    /// Draws the node's own content in local space (0,0)-(content size); nothing in a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& toDesign);

    // --- Lifecycle ----------------------------------------------------------------------------------------

    /// The node enters the stage: its actions, timers and listeners run from now. Overrides call the base.
    virtual void onEnter();
    /// The entrance transition of the node's scene has finished (at once when there is none).
    virtual void onEnterTransitionDidFinish();
    /// The node leaves the stage: its actions, timers and listeners pause. Overrides call the base.
    virtual void onExit();
    /// Stops this subtree's actions, timers and listeners for good.
    virtual void cleanup();
    /// True while the node is on stage.
    bool isRunning() const { return m_running; }

    // --- Actions ------------------------------------------------------------------------------------------

    /// Runs action on this node (from the next action step; while off stage it waits). Returns action.
    Action* runAction(Action* action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops one action of this node.
    void stopAction(Action* action);
    /// Stops the first action with this tag.
    void stopActionByTag(int tag);
    /// The first running action with this tag, or null.
    Action* getActionByTag(int tag) const;
    /// Number of actions running or waiting on this node.
    size_t getNumberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------------------------------------

    /// Calls callback every interval seconds (the first call one interval from now) while on stage.
    /// Scheduling an existing key replaces its callback and interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls callback once per frame with the frame's delta while on stage.
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Calls update(dt) once per frame while on stage.
    void scheduleUpdate();
    /// Stops the per-frame update() calls.
    void unscheduleUpdate();
    /// The per-frame hook of scheduleUpdate.
    virtual void update(float dt);
    /// Stops the timer with this key (safe from inside its callback).
    void unschedule(const std::string& key);
    /// Stops every timer of this node, update() included.
    void unscheduleAllCallbacks();
    /// Whether a timer with this key is scheduled.
    bool isScheduled(const std::string& key) const;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Node();

protected:
    /// Draws children with z < 0, then draw(), then children with z >= 0 (for visit overrides that clip).
    void visitChildrenAndSelf(Renderer& renderer, const AffineTransform& toDesign);
    /// The key scheduleUpdate uses.
    static const std::string kUpdateKey;

private:
    void insertChild(Node* child);
    void detachChild(size_t index, bool cleanup);

    Vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    int m_tag = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchorPointForPosition = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3B m_color;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_transitionFinished = false;
};

} // namespace engine
