#!/usr/bin/python3
# Stand-ins for the desktop's services on the session bus ($DBUS_SESSION_BUS_ADDRESS), for the
# end-to-end scripts. Run with Debian's /usr/bin/python3 (python3-dbus, python3-gi).
#
#   plocha-dbus.py oznameni LOG
# owns org.freedesktop.Notifications and writes each Notify into LOG as one line,
#   app_name <TAB> summary <TAB> body <TAB> actions joined by "|" <TAB> icon or "image" when image-data came
# On SIGUSR1 it does what a desktop does when the user clicks "Otevřít" on the last notification:
# it sends ActivationToken with the token "test-token", then ActionInvoked with the key "otevrit".
#
#   plocha-dbus.py tray LOG
# a D-Bus tray host, as KDE Plasma and the AppIndicator extension of Ubuntu's GNOME have one:
# owns org.kde.StatusNotifierWatcher, says that a host is registered, and writes the bus name of
# each item that registers into LOG, a line each.
import signal
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NOTIFICATIONS = "org.freedesktop.Notifications"
NOTIFICATIONS_PATH = "/org/freedesktop/Notifications"


class Notifications(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, NOTIFICATIONS_PATH)
        self.log = log
        self.last = 0
        self.actions = []

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        self.last = int(replaces_id) or self.last + 1
        self.actions = [str(a) for a in actions]
        icon = "image" if "image-data" in hints else str(app_icon)
        with open(self.log, "a", encoding="utf-8") as f:
            f.write("\t".join([str(app_name), str(summary), str(body), "|".join(self.actions), icon]) + "\n")
        return dbus.UInt32(self.last)

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NOTIFICATIONS, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.NotificationClosed(nid, 3)

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("test", "pendlovka", "1", "1.2")

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActivationToken(self, nid, token):
        pass

    def click(self):
        if self.last:
            self.ActivationToken(dbus.UInt32(self.last), "test-token")
            self.ActionInvoked(dbus.UInt32(self.last), "otevrit")
        return True


WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
PROPS = "org.freedesktop.DBus.Properties"

# dbus-python has no properties of its own: the introspection names them, so that a client
# that reads them through its introspected interface (Qt's QDBusInterface) finds them.
INTROSPECTION = f"""<node>
 <interface name="{WATCHER}">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
 </interface>
 <interface name="{PROPS}">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{{sv}}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>"""


class Watcher(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, WATCHER_PATH)
        self.log = log
        self.items = []

    @dbus.service.method("org.freedesktop.DBus.Introspectable", in_signature="", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        name = str(service) if str(service).startswith(("org.", ":")) else str(sender)
        self.items.append(name)
        with open(self.log, "a", encoding="utf-8") as f:
            f.write(name + "\n")
        self.StatusNotifierItemRegistered(name)

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    def all(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.all()[str(prop)]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.all()


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    if sys.argv[1] == "oznameni":
        service = Notifications(bus, sys.argv[2])
        _name = dbus.service.BusName(NOTIFICATIONS, bus)
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, service.click)
    else:
        _watcher = Watcher(bus, sys.argv[2])
        _name = dbus.service.BusName(WATCHER, bus)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit() or False)
    loop.run()


if __name__ == "__main__":
    main()
