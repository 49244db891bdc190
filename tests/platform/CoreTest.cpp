/*
 * Tests weak pointers, bindings, notifications, user defaults, string formatting and calls queued
 * for the main thread. Much of it is about lifetimes: targets, receivers and bindings are
 * destroyed on purpose, some of them in the middle of a delivery, and the tests check what is
 * still heard or held afterwards. The last test adds a background thread and runs the event loop
 * itself.
 */
#include "harness/Testing.h"

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/core/NotificationCenter.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/core/Weak.h>

#include <QDeadlineTimer>
#include <QSpinBox>
#include <QTextDocumentFragment>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;

namespace {

TEST(Weak, TurnsNullWithItsTargetButNotWithACopyOfIt)
{
    auto target = std::make_unique<WeakTarget>();
    const Weak<WeakTarget> weak(target.get());
    // The copy outlives the target, yet the weak pointer must turn null: it follows one object,
    // not its value.
    auto copy = std::make_unique<WeakTarget>(*target);
    EXPECT_EQ(weak.get(), target.get());
    target.reset();
    EXPECT_FALSE(weak);
}

TEST(Binding, KeepsAPropertyInStepAndOutlivesIt)
{
    auto box = std::make_unique<QSpinBox>();
    const Binding<int> number(box.get(), &QSpinBox::value, &QSpinBox::setValue, &QSpinBox::valueChanged);
    const auto text =
        number.map<QString>([](int n) { return QString::number(n); }, [](const QString& t) { return t.toInt(); });
    QObject receiver;
    QStringList heard;
    text.subscribe(&receiver, [&](const QString& value) { heard << value; });

    // The text passes through toInt() into the spin box, and the box's change signal brings it
    // back to the subscriber as "7".
    text.set("7");
    EXPECT_EQ(box->value(), 7);
    box->setValue(9);
    box.reset();
    // With the box gone, the write is ignored and not announced, and get() goes on returning the
    // last value, 9.
    text.set("1");
    EXPECT_EQ(number.get(), 9);
    EXPECT_THAT(heard, ElementsAre("7", "9"));
}

TEST(Binding, StateIsSharedByCopiesAndEndsWithTheLast)
{
    auto value = std::make_shared<int>(1);
    const std::weak_ptr watch = value;
    QObject receiver;
    {
        auto state = std::make_unique<Binding<std::shared_ptr<int>>>(Binding<std::shared_ptr<int>>::state(nullptr));
        auto subscriber = std::make_unique<QObject>();
        int heard = 0;
        state->subscribe(subscriber.get(), [&](const std::shared_ptr<int>& now) {
            heard = *now;
            // This ends the last binding and the receiver while set() is still delivering. The
            // value is read before, since nothing promises it afterwards.
            state.reset();
            subscriber.reset();
        });
        // Hands over the test's only strong reference, so that watch expires only if the binding's
        // state lets go of the value.
        state->set(std::exchange(value, nullptr));
        EXPECT_EQ(heard, 1);
    }
    settle();
    EXPECT_TRUE(watch.expired());
}

TEST(NotificationCenter, DeliversInOrderByNameAndSenderToThoseStillThere)
{
    NotificationCenter center;
    QObject sender, stranger, first, removed, choosy;
    auto doomed = std::make_unique<QObject>();
    QStringList heard;
    const auto note = [&](const char* who) { return [&heard, who](const Notification&) { heard << who; }; };

    center.addObserver(&first, "a", [&](const Notification& notification) {
        heard << "first" + notification.userInfo.value("key").toString();
        // The doomed observer is next in line for this very notification and must no longer be
        // called.
        doomed.reset();
    });
    center.addObserver(doomed.get(), "a", note("doomed"));
    center.addObserver(&removed, "a", note("removed"));
    // Removal goes by name: taking this receiver off "a" leaves its registration for "b" in place.
    center.addObserver(&removed, "b", note("other name"));
    center.addObserver(&choosy, "a", &sender, note("choosy"));
    center.removeObserver(&removed, "a");

    // The stranger reaches only "first", as choosy listens to one sender. The next post reaches
    // both and carries the "!".
    center.post("a", &stranger);
    center.post("a", &sender, {{"key", "!"}});
    center.post("b");
    EXPECT_THAT(heard, ElementsAre("first", "first!", "choosy", "other name"));
}

TEST(UserDefaults, ValuesSurviveInTheFile)
{
    const QString folder = temporaryFolder();
    // The length is given because the bytes start with a zero, where a plain C string would end.
    const QVariantMap nested{{"archives", QVariantList{QByteArray("\0\1", 2)}}};
    UserDefaults written(folder + "/a.ini");
    written.setValue("flag", true);
    written.setValue("off", false);
    written.setValue("one", QStringList{"Inter"});
    written.setValue("nested", nested);
    written.setValue("gone", 1);
    written.setValue("gone", {});
    written.remove("");

    // Under another name, so that nothing comes from QSettings' cache.
    ASSERT_TRUE(QFile::copy(folder + "/a.ini", folder + "/b.ini"));
    const UserDefaults read(folder + "/b.ini");
    EXPECT_TRUE(read.boolForKey("flag"));
    EXPECT_FALSE(read.boolForKey("off"));
    EXPECT_FALSE(read.contains("gone"));
    // QSettings can give back a list of one string as a bare string. Here it must stay a list.
    EXPECT_EQ(read.value("one"), QVariant(QVariantList{"Inter"}));
    EXPECT_EQ(read.value("nested"), QVariant(nested));
}

TEST(Strings, FillsPlaceholdersOnce)
{
    // The "%@" brought in by the first argument stays as text. If it were filled again, it would
    // swallow the 3.
    EXPECT_EQ(formatted("%@ of %i, %lld%%", "%@", 3, qint64(1) << 40), "%@ of 3, 1099511627776%");
    EXPECT_EQ(formatted("%2$@ before %1$@", "a", "b"), "b before a");
    // A placeholder without an argument yields nothing, arguments count from 1, and a lone percent
    // sign is kept.
    EXPECT_EQ(formatted("%@ and %@, 5% %0$@", "a"), "a and , 5% ");
    // A translation may bring any number; one past every argument fills nothing.
    EXPECT_EQ(formatted("[%99999999999999999999999$@]", "a"), "[]");
}

TEST(Strings, ToolTipsShowMarkupAsText)
{
    const QString name = "<b>report</b>.pdf";
    EXPECT_EQ(QTextDocumentFragment::fromHtml(plainToolTip(name)).toPlainText(), name);
    // Text that Qt would not take for markup is left as it is, since escapes would then show up
    // literally.
    EXPECT_EQ(plainToolTip("a < b"), "a < b");
}

} // namespace

// A queued call that the main thread has run before the queuing thread lets go of it would end there, and with it
// whatever it holds: a host's object, destroyed on the wrong thread.
TEST(Tasks, WhatAnActionHoldsEndsOnTheMainThread)
{
    struct Probe {
        explicit Probe(std::atomic<int>& offMain)
            : offMain(offMain)
        {
        }
        ~Probe()
        {
            // The lambda holds the probe through a shared pointer, so this runs on whichever
            // thread drops the last copy.
            if (!isMainThread())
                ++offMain;
        }
        std::atomic<int>& offMain;
    };
    // The mishap depends on the timing of two threads, so a single call would rarely show it.
    constexpr int actions = 20000;
    std::atomic<int> offMain = 0;
    std::atomic<int> ran = 0;
    inBackground([&] {
        for (int i = 0; i < actions; ++i)
            onMainThread([probe = std::make_shared<Probe>(offMain), &ran] { ++ran; });
    });
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    // Queued calls run only while this thread processes events. The deadline turns a lost call
    // into a failed count instead of a hang.
    while (ran < actions && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(ran, actions);
    EXPECT_EQ(offMain, 0);
}
