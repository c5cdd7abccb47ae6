"""An SMTP server for the mail tests on 127.0.0.1: it stores what it gets
in a Maildir, and can ask for a login (user and password given) and offer
STARTTLS on a certificate, or
speak TLS from the first byte (--smtps). Prints "ready" once it listens, then runs
until it is terminated.

Usage: smtp_peer.py PORT MAILDIR [--user U --password P] [--cert C --key K [--smtps]]
"""
import argparse
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("port", type=int)
parser.add_argument("maildir")
parser.add_argument("--user")
parser.add_argument("--password")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--smtps", action="store_true")
args = parser.parse_args()


def authenticator(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword):
        if auth_data.login.decode() == args.user and auth_data.password.decode() == args.password:
            return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


kwargs = {}
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    kwargs["ssl_context" if args.smtps else "tls_context"] = context
if args.user:
    kwargs["authenticator"] = authenticator
    kwargs["auth_required"] = True
    kwargs["auth_require_tls"] = bool(args.cert) and not args.smtps
controller = Controller(Mailbox(args.maildir), hostname="127.0.0.1", port=args.port, **kwargs)
controller.start()
print("ready", flush=True)
done = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: done.set())
done.wait()
controller.stop()
sys.exit(0)
