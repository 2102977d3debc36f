"""The recording Mapi32.dll (tests/mapi_recorder) set up beside a program:

    recorder = MapiRecorder(program_folder)        # copies the DLL there
    recorder.answer(MAPISendMail=1)                # the user cancels
    wine.run(program, env=recorder.env(wine))
    recorder.calls()                               # [{"call": "MAPILogon", ...}, ...]

Wine prefers its own built-in mapi32 even to a Mapi32.dll beside the program,
so the program must run with the override that env() gives."""
import os
import shutil
import urllib.parse

from harness import BIN


class MapiRecorder:
    def __init__(self, folder):
        self.folder = folder
        shutil.copy(os.path.join(BIN, "mapi-recorder", "Mapi32.dll"), folder)
        self.ini = os.path.join(folder, "Mapi32.ini")
        self.log = os.path.join(folder, "Mapi32.log")

    @staticmethod
    def env(wine):
        return {"WINEDLLOVERRIDES": wine.env["WINEDLLOVERRIDES"] + ";mapi32=n"}

    def answer(self, **answers):
        """What each function answers from now on (every other one answers 0); starts a new log."""
        with open(self.ini, "w") as f:
            f.write("[Answers]\r\n" + "".join(f"{name}={value}\r\n" for name, value in answers.items()))
        if os.path.exists(self.log):
            os.remove(self.log)

    def calls(self):
        """One dict of fields per logged call, texts decoded; [] when nothing was called."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, newline="") as log:
            lines = [line for line in log.read().split("\r\n") if line]
        return [{name: urllib.parse.unquote(value) for name, value in
                 (field.split("=", 1) for field in line.split("\t"))} for line in lines]
