#pragma once

// Small actions for sequences: a sound for the length of the action, and instant changes of
// a node's tag, global or local z-order, or of what a skeleton plays. Each `create` returns an
// autoreleased action; the property changes when the action is started, i.e. when a sequence
// reaches it.

#include <string>

#include "base/RefPtr.h"
#include "nodes/SkeletonNode.h"
#include "time/Action.h"

/// Plays `file` as an effect while it runs; stopping it (early or at its end) stops the sound.
class SoundAction : public engine::ActionInterval {
public:
    static SoundAction* create(const std::string& file, float duration, int loop);
    SoundAction* clone() const override;
    SoundAction* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float) override {}

    const std::string& getFileName() const { return m_fileName; }
    /// The effect id of the sound it started; 0 before it started.
    unsigned int getID() const { return m_id; }
    /// The loop flag.
    int getIDD() const { return m_loop; }

private:
    SoundAction(const std::string& file, float duration, int loop);

    std::string m_fileName;
    int m_loop = 0;
    unsigned int m_id = 0;
};

class TagChangeAction : public engine::ActionInterval {
public:
    static TagChangeAction* create(unsigned int tag);
    TagChangeAction* clone() const override { return create(m_tag); }
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}

private:
    explicit TagChangeAction(unsigned int tag);
    unsigned int m_tag;
};

class GlobalZOrderAction : public engine::ActionInterval {
public:
    static GlobalZOrderAction* create(unsigned int z);
    GlobalZOrderAction* clone() const override { return create(m_z); }
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}

private:
    explicit GlobalZOrderAction(unsigned int z);
    unsigned int m_z;
};

class LocalZOrderAction : public engine::ActionInterval {
public:
    static LocalZOrderAction* create(unsigned int z);
    LocalZOrderAction* clone() const override { return create(m_z); }
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}

private:
    explicit LocalZOrderAction(unsigned int z);
    unsigned int m_z;
};

/// Queues `name` on track 1 of the skeleton, with no delay. The action keeps the skeleton alive.
class AddSkeletonAnimationAction : public engine::ActionInterval {
public:
    static AddSkeletonAnimationAction* create(engine::SkeletonNode* skeleton,
                                              const std::string& name, bool loop);
    AddSkeletonAnimationAction* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}

private:
    AddSkeletonAnimationAction(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    engine::RefPtr<engine::SkeletonNode> m_skeleton;
    std::string m_name;
    bool m_loop;
};

/// Puts the skeleton in its set-up pose, then plays `name` on track 1.
class SetSkeletonAnimationAction : public engine::ActionInterval {
public:
    static SetSkeletonAnimationAction* create(engine::SkeletonNode* skeleton,
                                              const std::string& name, bool loop);
    SetSkeletonAnimationAction* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}

private:
    SetSkeletonAnimationAction(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    engine::RefPtr<engine::SkeletonNode> m_skeleton;
    std::string m_name;
    bool m_loop;
};
