/*
 * Gives the process-wide globals their storage and starting values; launch overwrites several of
 * them before the first scene runs.
 */
#include "app/AppGlobals.h"

int LanguageID = 13;
// Null until launch allocates it. Loading assigns into the same object, which is an empty
// dictionary if the table cannot be read.
engine::PlistValue* towerPositions = nullptr;
bool isLanguageByDevice = false;
bool isMultiLanguagePopupOpen = false;

// Returning to the foreground restores a volume only if its switch is exactly 1.
int music = 1;
int effects = 1;

bool isMainScreen = false;
bool isLevelScreen = false;
int levelNo = 1;

bool isIphone5 = false;
bool isIphone6 = false;
bool isIphone = false;
// Launch ends by setting both offsets to 44 for every screen size.
int I5_Height = 0;
int I5_Width = 0;
float GlobalSizeX = 0;
float GlobalSizeY = 0;
engine::Size My_ScreenSize{0, 0};
float btn_scale = 1.0f;

float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;

int32_t whatToMove = 0;
int32_t sccout = 0;
int32_t timer = 0;
int32_t mcount = 0;
int32_t cou = 0;
int32_t dust1 = 0;
int32_t dust2 = 0;
int32_t dust3 = 0;
int32_t iscorrect = 0;
int32_t getOrder = 0;
int32_t pimpcount = 0;
int32_t cucumOnce = 0;
int32_t towelcount = 0;
uint32_t sid = 0;
int32_t scount = 0;
int32_t scou = 0;
int32_t tcou = 0;
int32_t brushdone = 0;
float maskdone = 0;
float shawardone = 0;
float toweldone = 0;
bool cucumCheck1 = false;
bool cucumCheck2 = false;
int32_t opcou = 255;
int32_t extracount = 255;
bool isWorking = true;
int32_t counter = 1;

int counter1 = 0;
int counter2 = 0;
int counter3 = 0;
int counter4 = 0;
int counter5 = 0;
int counter6 = 0;
int counter7 = 0;
int counter8 = 0;
int counter9 = 0;
int counter10 = 0;
int counter11 = 0;

int whichPhase = 0;
int setStickerNo = 0;
int whichSticker = 0;
