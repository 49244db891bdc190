#pragma once

#include <VelmoraKit/downloads/VMKDownload.h>

namespace vmk {

/// Adds ours to the categories that the host has registered.
void registerDownloadNotificationCategories();

/// These post nothing for a download whose notifications are disabled.
void postStartedNotification(const VMKDownload& download);
void postFinishedNotification(const VMKDownload& download);
void postFailedNotification(const VMKDownload& download);

} // namespace vmk
