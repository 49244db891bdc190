/*
 * Checks a download record on its own, with no manager and no server. One test feeds it file names
 * and looks at the type it derives, the other sets sizes, status and error by hand and reads the
 * resulting progress and status line.
 */
#include "harness/Testing.h"

#include <VelmoraKit/downloads/VMKDownload.h>

using namespace vmk;

namespace {

TEST(DownloadRecord, TakesItsTypeAndPictureFromTheExtension)
{
    using enum VMKDownloadType;
    // What counts is the text after the last dot of the last path component, whatever its case.
    // "mp3" has no dot and "old.mov/plain" has one only in its folder, so both fall back to image.
    const std::pair<QString, VMKDownloadType> cases[] = {
        {"clip.MOV", video},    {"a.b.m2ts", video}, {"song.M4A", audio},      {"pack.libzip", libzip},
        {"archive.zip", image}, {"mp3", image},      {"old.mov/plain", image},
    };
    for (const auto& [name, type] : cases) {
        const VMKDownload download(1, QUrl::fromLocalFile("/folder/" + name));
        EXPECT_EQ(download.type(), type) << qPrintable(name);
        EXPECT_TRUE(download.image()) << qPrintable(name);
    }
}

TEST(DownloadRecord, DescribesItsState)
{
    VMKDownload download(1, {});
    download.setDownloadSizeSoFar(1'500'000);
    download.setExpectedDownloadSize(3'000'000);
    // Setting the expected size does not recompute progress; the next size so far does: 1,500,000
    // / 3,000,000 = 0.5.
    EXPECT_EQ(download.progress(), 0);
    download.setDownloadSizeSoFar(1'500'000);
    EXPECT_EQ(download.progress(), 0.5);

    using enum VMKDownloadStatus;
    const std::tuple<VMKDownloadStatus, int, QString> cases[] = {
        {downloading, 0, "1.5 MB of 3.0 MB"},
        {cancelled, 0, "3.0 MB - Canceled"},
        {finished, 0, "3.0 MB - Finished"},
        {failed, 0, "3.0 MB - Failed"},
        {failed, 1001, "3.0 MB - Failed"},
        {failed, 1002, "3.0 MB - Failed (low disk space)"},
        {failed, 1003, "3.0 MB - Failed (import error)"},
    };
    for (const auto& [status, code, text] : cases) {
        download.setStatus(status);
        // Code 0 in the table means no error at all.
        download.setNonURLSessionBasedError(code ? std::optional(VMKDownloadError{{}, code}) : std::nullopt);
        EXPECT_EQ(download.statusText(), text);
    }

    download.setStatus(downloading);
    download.setExpectedDownloadSize(100);
    download.setDownloadSizeSoFar(1);
    EXPECT_EQ(download.statusText(), "1 byte of 100 bytes");
}

} // namespace
