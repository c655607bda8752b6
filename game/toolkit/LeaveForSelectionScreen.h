#pragma once

namespace engine {
class Node;
}

/// An activity's way home, taken once: the whole application's input goes off at once, so a
/// second tap cannot ask again; the bridge is asked for a full-screen advertisement; after
/// 0.1 s `layer` switches input back on and replaces the running scene with a new activity
/// selection screen through a 0.1 s fade (whose entry lock then holds input off).
void leaveForSelectionScreen(engine::Node* layer);
