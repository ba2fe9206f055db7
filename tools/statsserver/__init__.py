"""The statistics server of the game's usage statistics client.

The server answers the client's four GET actions (init, start, event,
playing) and keeps what it is told in SQLite or PostgreSQL. It is a WSGI
application (`app.StatsApp`) over a group committer (`committer`) over a
store (`stores`); `cli` runs it for development on the standard library or
launches it under gunicorn, and `report` sums up what was stored.
"""
