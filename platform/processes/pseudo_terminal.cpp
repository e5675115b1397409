#include "platform/processes/pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString* error)
{
    close();
    m_device = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_device < 0 || grantpt(m_device) != 0 || unlockpt(m_device) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        close();
        return false;
    }
    m_path = QString::fromLocal8Bit(ptsname(m_device));
    m_heldOpen = ::open(ptsname(m_device), O_RDWR | O_NOCTTY);
    if (m_heldOpen >= 0) {
        termios settings{};
        tcgetattr(m_heldOpen, &settings);
        cfmakeraw(&settings);
        tcsetattr(m_heldOpen, TCSANOW, &settings);
    }
    return true;
}

void PseudoTerminal::close()
{
    if (m_heldOpen >= 0)
        ::close(m_heldOpen);
    if (m_device >= 0)
        ::close(m_device);
    m_heldOpen = -1;
    m_device = -1;
    m_path.clear();
}
