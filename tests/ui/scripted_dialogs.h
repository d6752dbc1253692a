#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "dialog_service.h"

// Answers the main window's dialogs from a script and records what was asked.
class ScriptedDialogs : public DialogService {
public:
    // Answers for the next file dialogs, in order; nothing left means cancel.
    std::deque<std::optional<QString>> fileAnswers;
    std::vector<FileDialogSetup> openRequests;
    std::vector<FileDialogSetup> saveRequests;

    QStringList informations;
    QStringList warnings;
    QStringList errors;
    ErrorChoice errorChoice = ErrorChoice::GoOn;
    int endProgramCalls = 0;
    QList<QUrl> openedUrls;
    // Runs while an information box is "open", as a user could act then.
    std::function<void(const QString&)> whileInformationShown;

    std::optional<QString> openFileName(QWidget*, const FileDialogSetup& setup) override
    {
        openRequests.push_back(setup);
        return nextAnswer();
    }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSetup& setup) override
    {
        saveRequests.push_back(setup);
        return nextAnswer();
    }
    void information(QWidget*, const QString& text) override
    {
        informations << text;
        if (whileInformationShown)
            whileInformationShown(text);
    }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    ErrorChoice error(QWidget*, const QString& message) override
    {
        errors << message;
        return errorChoice;
    }
    void endProgram() override { ++endProgramCalls; }
    void openUrl(const QUrl& url) override { openedUrls << url; }

private:
    std::optional<QString> nextAnswer()
    {
        // Swapped out rather than copied: a copy of the optional makes GCC
        // warn of an uninitialised QString.
        std::optional<QString> answer;
        if (!fileAnswers.empty()) {
            answer.swap(fileAnswers.front());
            fileAnswers.pop_front();
        }
        return answer;
    }
};
