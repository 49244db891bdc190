/*
 * Shows a permissions view with rows in different states, and a button that opens the real window
 * for this desktop. The rows use pretended permissions, most of which copy the title, purpose and
 * icon of a real kind; they hold a status chosen here and can be granted without a system prompt.
 * The window gets real permission objects, made anew at each click.
 */
#include "Page.h"

#include <VelmoraKit/permissions/PermissionCell_p.h>
#include <VelmoraKit/permissions/PermissionKinds.h>
#include <VelmoraKit/permissions/PermissionsView_p.h>
#include <VelmoraKit/permissions/PermissionsWindowController.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/windows/Alert.h>

#include <QPushButton>

using namespace vmk;
using namespace gallery;

namespace {

using enum PermissionStatus;

const QString heading = "Set Up Your Recorder";
const QString explanation = "The recorder needs your leave for a few things.\nYou can change your mind at any time.";

// Grants whatever is asked, and leaves the desktop alone.
class Pretended : public VMKPermission {
public:
    void askForPermission(Callback) override { setStatus(enabled); }
};

std::shared_ptr<VMKPermission> pretended(const QString& title, const QString& purpose, const Image& icon,
                                         PermissionStatus status)
{
    auto permission = std::make_shared<Pretended>();
    permission->setTitle(title);
    permission->setPurpose(purpose);
    permission->setIcon(icon);
    permission->setStatus(status);
    return permission;
}

// Only the title, purpose, and icon are copied, so the real permission may be a temporary that is
// gone after the call.
std::shared_ptr<VMKPermission> like(const VMKPermission& kind, PermissionStatus status)
{
    return pretended(kind.title(), kind.purpose(), kind.icon(), status);
}

PermissionList everyState()
{
    const auto cameras = like(VMKWebcamPermission(), notRequested);
    cameras->addChild(pretended("Built-in Camera", {}, bundleImage("webcam"), enabled));
    cameras->addChild(pretended("Document Camera", "On the second USB port.", bundleImage("webcam"), disabled));

    const auto download =
        pretended("System Audio Driver", "Records what your speakers play.", bundleImage("microphone"), notRequested);
    download->setRequiresDownload(true);

    // The two cameras are children of the webcam entry and are also added at the end as entries of
    // their own, which makes 5 + 2 = 7.
    return PermissionList{like(VMKScreenCapturePermission(), enabled), like(VMKMicrophonePermission(), notRequested),
                          like(VMKAccessibilityPermission(), unknown), cameras, download}
           + cameras->childPermissions();
}

void showRealPermissions()
{
    // The folder kind is general, so its title, purpose and key are set here, unlike those of the
    // other kinds.
    const auto documents = std::make_shared<VMKFolderPermission>();
    documents->setTitle("Documents");
    documents->setPurpose("Enable to save recordings in your Documents folder.");
    documents->setHasAskedKey("hasRequestedDocuments");
    PermissionsWindowController::showPermissionsWindow(
        heading, explanation,
        {std::make_shared<VMKScreenCapturePermission>(), std::make_shared<VMKMicrophonePermission>(),
         std::make_shared<VMKWebcamPermission>(), std::make_shared<VMKAccessibilityPermission>(), documents});
}

void build(Page& page)
{
    auto* open = new QPushButton("Show This Desktop's Permissions");
    QObject::connect(open, &QPushButton::clicked, showRealPermissions);
    page.addRow({open});

    const auto help = [] { Alert{"A host opens its help here."}.runModal(); };
    auto* view = new PermissionsView(heading, explanation, new PermissionsViewModel(everyState()), help, {}, {});
    // Held at its minimum size, so that the page's layout can't stretch it.
    view->setFixedSize(view->minimumSize());
    page.addSection("Rows in every state");
    page.addRow({view});

    // The rows read their statuses in the background.
    page.isReady = [view] {
        // A row is up to date once its own status equals that of its permission, and all the rows
        // must be. With no rows the test passes, so they have to exist before it is asked.
        return std::ranges::all_of(view->findChildren<PermissionCell*>(), [](const PermissionCell* row) {
            return row->permissionStatus() == row->permission().status();
        });
    };
}

const bool added = addPage({110, "permissions", "Permissions", "What an application may do, in one window.", build});

} // namespace
