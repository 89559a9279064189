#pragma once

#include "Dialogs.h"

#include <QList>
#include <QString>

// Answers the program's questions as told and keeps every text it would have shown.
class RecordingDialogs : public Dialogs
{
public:
    struct Shown {
        enum Kind { Question, Information, Error } kind;
        QString caption;
        QString text;
    };

    bool answerYes = false;
    QList<Shown> shown;

    bool askYesNo(const QString &caption, const QString &text) override
    {
        shown.append({Shown::Question, caption, text});
        return answerYes;
    }
    void inform(const QString &text) override { shown.append({Shown::Information, {}, text}); }
    void error(const QString &text) override { shown.append({Shown::Error, {}, text}); }
};
