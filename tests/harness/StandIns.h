/*
 * Gives tests two replacements for desktop services: one answers alerts, the other plays the
 * privacy gates. Each object hands itself to a ServiceReplacement member, which holds for as long
 * as the object lives. A test sets the public fields to choose the answers and reads the recorded
 * lists afterwards.
 */
#pragma once

#include "Testing.h"

#include <VelmoraKit/platform/desktop/Privacy.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/windows/Alert.h>

namespace vmk::test {

/// While it lives, it takes every alert and answers it.
struct AnsweredAlerts : AlertPresenter {
    AlertResponse answer{.button = 0};
    std::function<void()> whileShown = [] {};
    QList<Alert> shown;

    QStringList messages() const
    {
        QStringList texts;
        for (const Alert& alert : shown)
            texts.append(alert.messageText);
        return texts;
    }

    AlertResponse present(const Alert& alert, QWidget*) override
    {
        // Recorded before the callback runs, so whileShown can already find the alert in the list.
        shown.append(alert);
        whileShown();
        return answer;
    }

    // Declared last, so it is built after the fields that present() uses and destroyed before
    // them.
    const ServiceReplacement<AlertPresenter> replacement{*this};
};

/// While it lives, it is the desktop's privacy gates.
struct FakePrivacy : Privacy {
    // Atomic, so that a test can change an answer while another thread reads it.
    std::atomic<CaptureAuthorization> audio = CaptureAuthorization::NotDetermined;
    std::atomic<CaptureAuthorization> video = CaptureAuthorization::NotDetermined;
    std::atomic<bool> screen = false;
    std::atomic<bool> trusted = false;
    std::atomic<qint32> automationCode = automation::needsConsent;
    QStringList prompts;
    std::function<void()> endPrompt;
    QList<PrivacyPane> panes;
    QStringList resets;
    QString failingService;

    CaptureAuthorization authorizationStatus(MediaType type) override
    {
        return type == MediaType::Audio ? audio : video;
    }
    void requestAccess(MediaType type, std::function<void()> completion) override
    {
        prompts.append(type == MediaType::Audio ? "audio" : "video");
        // Kept, not called: the request stays open until the test calls endPrompt, and a later
        // request replaces it.
        endPrompt = completion;
    }
    bool preflightScreenCaptureAccess() override { return screen; }
    void requestScreenCaptureAccess() override { prompts.append("screen"); }
    bool isProcessTrusted() override { return trusted; }
    void promptForTrust() override { prompts.append("trust"); }
    qint32 determinePermissionToAutomate(const QString&, bool) override { return automationCode; }
    void openSettings(PrivacyPane pane) override { panes.append(pane); }
    QString reset(const QString& service, const QString& bundleId) override
    {
        resets.append(service + ' ' + bundleId);
        return service == failingService ? "it failed" : "";
    }

    const ServiceReplacement<Privacy> replacement{*this};
};

} // namespace vmk::test
