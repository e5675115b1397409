#pragma once

// The clocks' colour bytes as the controller receives them, written out independently of the
// plug-ins for their reference send data.

namespace clockref {

// A colour index with blue and green exchanged: 1 and 3 and 2 and 4 trade places and an index
// above 7 becomes 0.
inline int exchangedColour(int index)
{
    switch (index) {
    case 1:
        return 3;
    case 3:
        return 1;
    case 2:
        return 4;
    case 4:
        return 2;
    case 0:
    case 5:
    case 6:
    case 7:
        return index;
    default:
        return 0;
    }
}

// A colour index as the controller receives it from a clock that exchanges blue and green on
// full-colour screens only.
inline int sentColour(int index, int colourType, bool swapBlueGreen)
{
    return swapBlueGreen && colourType == 2 ? exchangedColour(index) : index;
}

} // namespace clockref
