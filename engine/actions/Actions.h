#pragma once

// Every action kind in one include, for game code that uses many.

#include "actions/Animate.h"
#include "actions/AppearanceActions.h"
#include "actions/DelayTime.h"
#include "actions/Ease.h"
#include "actions/InstantActions.h"
#include "actions/MoveActions.h"
#include "actions/Repeat.h"
#include "actions/RotateActions.h"
#include "actions/ScaleActions.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "time/Action.h"
