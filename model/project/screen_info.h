#pragma once

// ScreenInfo: the parameters of one LED screen (one controller card): controller model, size,
// colour mode, scan and timing settings, brightness schedule, on/off schedule, communication
// settings and the cross shape. The parameter dialogs edit a copy and assign it back whole.
//
// Every stored field is kept in the screen's node under the key of its own name (the mask under
// "strMaskTriIP", the path under "filepath"); WriteKeys and ReadKeys copy them.

#include <QByteArray>
#include <QString>

#include <cstdint>

class StoredObject;

struct ScreenInfo
{
    int Generation = 0; // controller generation
    int ThirdGeneration = 0;
    int IndexSecondGeneration = 0;
    int CardType = 24; // controller model (controller_models.h)
    int zoom = 3;      // view pixels per LED dot, 1..3
    int DataPola = 0;  // data polarity
    int Use138 = 1;    // row decoder in use
    int color = 0;     // 0 one colour, 1 two colours, 2 full colour
    int OEPola = 1;    // output-enable polarity
    int width = 128;   // LED dots
    int height = 32;   // LED dots
    int ScanMode = 5;
    int Memory = 0; // program memory of the controller: 0 = 2 MB, 1 = 8 MB
    int DefaultBasicSetting = 0;
    int useDefaultAdvancedSetting = 1;
    int DataMirror = 0;
    int Frequency = 8; // index into the frequency code table of the screen image
    int Ghosting = 50;
    int Optimize = 4;
    int BtnSetting = 0;
    int ClkDelay = 0;
    int StrDelay = 0;
    int LumiMode = 0; // brightness mode
    int LumiDef = 49; // default brightness
    int LumiUse0 = 0; // brightness time slots in use
    int LumiUse1 = 0;
    int LumiUse2 = 0;
    int LumiValue0 = 49; // brightness of each slot
    int LumiValue1 = 49;
    int LumiValue2 = 49;
    int LumiTime0 = 0; // start of each slot, seconds of the day
    int LumiTime1 = 0;
    int LumiTime2 = 0;
    int UseTimingForSwitch = 0;     // timed on/off in use
    int StartTimeForSwitch = 21600; // seconds of the day (06:00)
    int StopTimeForSwitch = 79200;  // seconds of the day (22:00)
    int COMMTYPE = -1;              // medium: -1 unset, 0 serial, 1 USB disk, 2 relay, 3 Ethernet,
                                    // 4 Wi-Fi
    int canvasScrollX = -10000;     // not stored: the canvas's scroll position, -10000 none
    int canvasScrollY = -10000;     // not stored
    int serialDeviceId = -1;        // not stored: the serial controller the send routine found
    QString path;                   // the project file, as read from "filepath"
    std::uint8_t DisableBrightnessAdjustment = 0;
    std::uint8_t BtnSetting2 = 0;
    QByteArray strTriIP = "192.168.2.200";     // the controller's or the relay's address
    QByteArray strMaskTriIP = "255.255.255.0"; // the relay's network mask
    int nBusID = -1;
    int bIsExpand = 0; // program tree state
    int bIsSelect = 0;
    int nUnitID = 1; // unit number, written into the screen image
    QString m_strDeviceID;
    int m_ScreenType = 0; // 0 plain rectangle, 1 cross-shaped screen
    // The three parts of a cross-shaped screen, in LED dots.
    int m_nTopx = 0;
    int m_nTopy = 0;
    int m_nTopWidth = 0;
    int m_nTopHeight = 0;
    int m_nCenterX = 0;
    int m_nCenterY = 0;
    int m_nCenterWidth = 0;
    int m_nCenterHeight = 0;
    int m_nDownX = 0;
    int m_nDownY = 0;
    int m_nDownWidth = 0;
    int m_nDownHeight = 0;
    int m_bUseBG = 0; // image background allowed

    // The model name of the controller row whose type is `CardType`; empty when the table has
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
