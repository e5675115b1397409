#pragma once

// ScreenInfo: the parameters of one LED screen (one controller card): controller model, size,
// colour mode, scan and timing settings, brightness schedule, on/off schedule, communication
// settings and the cross shape. The parameter dialogs edit a copy and assign it back whole.
//
// Every stored field is kept in the screen's node under its own key (the table in
// screen_info.cpp: "COMMTYPE" for communicationType, "m_nTopx" for crossTopX, ...); WriteKeys and
// ReadKeys copy them. The path is read from "filepath".

#include <QByteArray>
#include <QString>

#include <cstdint>

class StoredObject;

struct ScreenInfo
{
    int generation = 0; // controller generation
    int thirdGeneration = 0;
    int secondGenerationIndex = 0;
    int cardType = 24; // controller model (controller_models.h)
    int zoom = 3;      // view pixels per LED dot, 1..3
    int dataPolarity = 0;
    int useRowDecoder = 1;
    int color = 0; // 0 one colour, 1 two colours, 2 full colour
    int outputEnablePolarity = 1;
    int width = 128; // LED dots
    int height = 32; // LED dots
    int scanMode = 5;
    int programMemory = 0; // of the controller: 0 = 2 MB, 1 = 8 MB
    int defaultBasicSetting = 0;
    int useDefaultAdvancedSetting = 1;
    int dataMirror = 0;
    int frequencyIndex = 8; // into the frequency code table of the screen image
    int ghosting = 50;
    int optimize = 4;
    int buttonSetting = 0;
    int clockDelay = 0;
    int strobeDelay = 0;
    int brightnessMode = 0;
    int defaultBrightness = 49;
    // Three brightness time slots: whether each is in use, its brightness and its start (seconds
    // of the day).
    int brightnessSlot0InUse = 0;
    int brightnessSlot1InUse = 0;
    int brightnessSlot2InUse = 0;
    int brightnessSlot0Value = 49;
    int brightnessSlot1Value = 49;
    int brightnessSlot2Value = 49;
    int brightnessSlot0Start = 0;
    int brightnessSlot1Start = 0;
    int brightnessSlot2Start = 0;
    int timedSwitchInUse = 0;   // timed on/off
    int switchOnTime = 21600;   // seconds of the day (06:00)
    int switchOffTime = 79200;  // seconds of the day (22:00)
    int communicationType = -1; // medium: -1 unset, 0 serial, 1 USB disk, 2 relay, 3 Ethernet,
                                // 4 Wi-Fi
    int canvasScrollX = -10000; // not stored: the canvas's scroll position, -10000 none
    int canvasScrollY = -10000; // not stored
    int serialDeviceId = -1;    // not stored: the serial controller the send routine found
    QString path;               // the project file, as read from "filepath"
    std::uint8_t disableBrightnessAdjustment = 0;
    std::uint8_t buttonSetting2 = 0;
    QByteArray controllerAddress = "192.168.2.200"; // the controller's or the relay's IP address
    QByteArray networkMask = "255.255.255.0";       // the relay's network mask
    int busId = -1;
    int expandedInTree = 0; // program tree state
    int selectedInTree = 0;
    int unitBoardId = 1; // written into the screen image
    QString deviceId;
    int screenType = 0; // 0 plain rectangle, 1 cross-shaped screen
    // The three parts of a cross-shaped screen, in LED dots.
    int crossTopX = 0;
    int crossTopY = 0;
    int crossTopWidth = 0;
    int crossTopHeight = 0;
    int crossCenterX = 0;
    int crossCenterY = 0;
    int crossCenterWidth = 0;
    int crossCenterHeight = 0;
    int crossBottomX = 0;
    int crossBottomY = 0;
    int crossBottomWidth = 0;
    int crossBottomHeight = 0;
    int backgroundImageAllowed = 0;

    // The model name of the controller row whose type is `cardType`; empty when the table has
    // none (also for type 22, which the device log names like type 20).
    QString GetCardTypeName() const;

    // Writes every stored field under its key ("filepath" is not among them: the document and
    // the program tree set it).
    void WriteKeys(StoredObject& node) const;
    // Reads every stored field back. Absent or non-numeric numbers read as 0, not as the
    // default; the exceptions keep later arithmetic sound: a "zoom" outside 1..3 reads as 3, a
    // "width" or "height" outside 0..65535 as the default, and an absent or empty mask as
    // 255.255.255.0.
    void ReadKeys(const StoredObject& node);
};

// The zoom a screen may have: `zoom` when it lies in 1..3, else 3.
int normalizedZoom(int zoom);
