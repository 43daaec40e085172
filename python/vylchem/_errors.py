"""Errors and warnings about the records of structure files."""


class RecordError(ValueError):
    """A record of a structure file that could not be read.

    ``str(error)`` is the library's message, "file: record N, line L: message";
    the parts are in ``file``, ``record``, ``line`` and ``message``.
    """

    def __init__(self, text: str, file: str, record: int, line: int, message: str) -> None:
        super().__init__(text)
        self.file = file
        self.record = record
        self.line = line
        self.message = message

    def __reduce__(self):
        return (type(self), (str(self), self.file, self.record, self.line, self.message))


class RecordWarning(UserWarning):
    """A record that could not be read and was skipped (errors="skip")."""
