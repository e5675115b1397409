#pragma once

// Whether a controller a search found is made for a screen. A search answer tells a controller's
// model, the size of the screen it drives and its colour; an image made for another model, size or
// colour shows wrongly on it, so a screen's image goes only to controllers that fit it. Each is
// compared only where the controller told it: a model missing from the controller model table, or
// a size of 0, counts as unknown, and what is unknown does not keep a controller out.

#include "comm/device_records.h"

#include <QByteArray>
#include <QString>

#include <span>

struct ScreenInfo;

// Whether `controller` may be of the screen's model: models are told apart by name, as a
// controller may report another type for the same model.
bool ControllerOfScreenModel(const ScreenInfo& screen, const CBaseDevice& controller);
// Whether `controller` may take the screen's image: its model, size and colour as far as known.
bool ControllerFitsScreen(const ScreenInfo& screen, const CBaseDevice& controller);

// The found network controller that `address` ("a.b.c.d", or "a.b.c.d:port") reaches: the one
// that claims that address (and answered from that port, when one is named). Null when none.
const CNetworkDevice* FoundControllerAt(const QByteArray& address,
                                        std::span<const CNetworkDevice> cards);

// "Tarnis-132, 128 X 32, Single colour": the model, size and colour, leaving out what is unknown.
QString ControllerSummary(int cardType, int width, int height, int colorType);
QString ControllerSummary(const ScreenInfo& screen);
QString ControllerSummary(const CBaseDevice& controller);
