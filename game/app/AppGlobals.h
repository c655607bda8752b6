#pragma once

// Process-wide globals shared by several scenes. Plain globals with static storage: they
// survive scene changes and are reset only by the scenes that own them.

#include <cstdint>

#include "base/Size.h"
#include "io/PlistValue.h"

// Language
extern int LanguageID;                      // 13 (English) by default
extern engine::PlistValue* towerPositions;  // language table; loaded at launch, never released
extern bool isLanguageByDevice;
extern bool isMultiLanguagePopupOpen;

// Sound switches: 1 on, 0 off
extern int music;
extern int effects;

// Navigation
extern bool isMainScreen;
extern bool isLevelScreen;
extern int levelNo;

// Screen classes and layout offsets
extern bool isIphone5;
extern bool isIphone6;
extern bool isIphone;
extern int I5_Height;
extern int I5_Width;
extern float GlobalSizeX;
extern float GlobalSizeY;
extern engine::Size My_ScreenSize;
extern float btn_scale;

// View scale from the host
extern float ScalePixels;
extern bool IsScaleWithAnimation;

// Spa treatment progress
extern int32_t whatToMove;
extern int32_t sccout;
extern int32_t timer;
extern int32_t mcount;
extern int32_t cou;
extern int32_t dust1;
extern int32_t dust2;
extern int32_t dust3;
extern int32_t iscorrect;
extern int32_t getOrder;
extern int32_t pimpcount;
extern int32_t cucumOnce;
extern int32_t towelcount;
extern uint32_t sid;  // effect id
extern int32_t scount;
extern int32_t scou;
extern int32_t tcou;
extern int32_t brushdone;
extern float maskdone;
extern float shawardone;
extern float toweldone;
extern bool cucumCheck1;
extern bool cucumCheck2;
extern int32_t opcou;
extern int32_t extracount;
extern bool isWorking;
extern int32_t counter;

// Make-up progress per category
extern int counter1;
extern int counter2;
extern int counter3;
extern int counter4;
extern int counter5;
extern int counter6;
extern int counter7;
extern int counter8;
extern int counter9;
extern int counter10;
extern int counter11;

// Sticker hand-over between the ornaments scenes and the sticker layer
extern int whichPhase;
extern int setStickerNo;
extern int whichSticker;
