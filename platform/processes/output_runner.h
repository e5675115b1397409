#pragma once

// A program that runs while its window stays responsive, its output handed over piece by piece
// as it arrives (the communication test's ping). The window owns the runner; a test puts a
// runner in its place that plays scripted output.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class OutputRunner
{
public:
    // Called on the thread that started the program: `output` with each piece of its standard
    // output and standard error as it comes, `finished` once after the last piece.
    struct Listener
    {
        std::function<void(const QByteArray& piece)> output;
        std::function<void()> finished;
    };

    virtual ~OutputRunner() = default;
    // Starts `program` with `arguments` (never through a shell). False when it could not be
    // started; the listener is then never called. Only one program runs at a time.
    virtual bool start(const QString& program, const QStringList& arguments, Listener listener) = 0;
    virtual bool running() const = 0;
    // Ends a running program and returns once it is gone; the listener hears nothing more.
    virtual void kill() = 0;
};
